#include "ExtensionMethods.h"
