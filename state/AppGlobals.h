// The program's whole state in one struct: for the entry points, the main window and the macro
// context. Code below them takes the parts it reads (a__Variables.h).
#pragma once
#include "a__Variables.h"
