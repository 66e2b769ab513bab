#include "StopRequests.h"

namespace ktv {

void watchStopRequests(std::function<void()>) {}

} // namespace ktv
