#pragma once
#include "model/tour.h"
