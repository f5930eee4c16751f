// A model header that reaches up into the services above it.
#pragma once
#include <string>

#include "app/platform/messages.h"
#include "model/tour.h"
