#pragma once
// The menu cursor's context lives with the application.
#include "app/menu/menu_cursor_context.h"
