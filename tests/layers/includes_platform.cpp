// Refused: no layer but the platform itself includes a platform header.
#include "posix/posix_platform.hpp"
