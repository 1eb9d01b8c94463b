#pragma once

// The tool escapes what it prints as every message does.
#include "kernel/TextEscape.h"
