// The shared hook point, empty in the game: no call is ever made to fail.
#include "platform/common/hook_point.h"

hook_points::FailureCheck hook_points::failureCheck = nullptr;
