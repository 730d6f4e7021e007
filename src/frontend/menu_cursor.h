#pragma once
// The menu cursor lives with the application; screens of every layer step it.
#include "app/menu/menu_cursor.h"
