#include "app/MessageException.h"
