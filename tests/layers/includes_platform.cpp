// Refused: the layers below the platforms include no platform header.
#include "posix/posix_platform.hpp"
