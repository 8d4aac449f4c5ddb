#pragma once

// The harbour's windows register through the app's window registration.
#include "app/windows/WindowRegistration.h"
