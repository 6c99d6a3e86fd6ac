/**
 * @file corvane.h
 * @brief The whole public interface of corvane: include this one header.
 */
#ifndef CORVANE_CORVANE_H
#define CORVANE_CORVANE_H

#include "corvane/channel.h"
#include "corvane/devices.h"
#include "corvane/engine.h"
#include "corvane/enumerations.h"
#include "corvane/events.h"
#include "corvane/export.h"
#include "corvane/frames.h"
#include "corvane/screen_capture.h"
#include "corvane/statistics.h"
#include "corvane/transcoding.h"
#include "corvane/types.h"

#endif /* CORVANE_CORVANE_H */
