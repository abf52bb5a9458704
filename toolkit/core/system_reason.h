#pragma once

#include <QString>

namespace toolkit {

// The system's reason for the error number `error`, as strerror words it in
// the user's language. Every file failure the programs show is worded so:
// Qt's own texts are English for some error numbers and the system's for
// others, and some of them name the file, which the message already does.
QString SystemReason(int error);

}  // namespace toolkit
