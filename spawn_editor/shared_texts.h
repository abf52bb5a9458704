#pragma once

// Texts that more than one part of the spawn editor shows, exactly as users
// know them.
namespace tarnwell {

inline constexpr char kProgramTitle[] = "Tarnwick";
inline constexpr char kUnknownError[] = "Unknow Error";

}  // namespace tarnwell
