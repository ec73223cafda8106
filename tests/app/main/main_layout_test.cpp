#include "main/main_layout.h"

#include <gtest/gtest.h>
