#pragma once

// Texts that more than one part of the spawn editor shows, exactly as users
// know them.
namespace tarnwell {

inline constexpr char kProgramTitle[] = "Tarnwick";
inline constexpr char kUnknownError[] = "Unknow Error";
inline constexpr char kReadFailed[] = "Error Reading Map File\r\n";
inline constexpr char kBadRange[] = "Error Check your Number inputs in Range";

}  // namespace tarnwell
