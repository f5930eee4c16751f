#include <QString>

#include "tourfile/tour_reader.h"
