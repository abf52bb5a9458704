#pragma once

// The identity of a file now lives in the toolkit.
#include "toolkit/core/file_identity.h"

namespace tarnwell {

using toolkit::FileIdentity;
using toolkit::IdentityOf;

}  // namespace tarnwell
