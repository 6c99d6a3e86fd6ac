// Placeholder bodies until this subject is written.
#include "common/signal.h"

SlotHolder::SlotHolder() = default;
SlotHolder::~SlotHolder() = default;

void SlotHolder::disconnectAll() {}

void SlotHolder::attached(SignalBase*) {}

void SlotHolder::detached(SignalBase*) {}

SignalBase::SignalBase() = default;
SignalBase::~SignalBase() = default;
