/*
 * Turns an errno value into strerror's text, decoded from the local 8-bit encoding.
 */
#include "toolkit/core/system_reason.h"

#include <cstring>

namespace toolkit {

QString SystemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace toolkit
