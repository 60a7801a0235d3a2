#include "core/MessageException.h"
