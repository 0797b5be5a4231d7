#pragma once
// The generated text file moved to the emission support, which both generators share.
#include "emit/LineFile.h"
