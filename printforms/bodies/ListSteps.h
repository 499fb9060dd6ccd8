#pragma once

#include "printforms/bodies/ListBodies.h"

namespace vx::printforms {

// The steps the list, journal and report bodies share.

// A turn of the message loop, with a progress step while the window shows.
void stepMessages(const ListBodyHooks& h);
// A progress step while the window shows, else a turn of the message loop.
void stepList(const ListBodyHooks& h);
// The progress window's maximum: the records of `t`.
void progressMaximum(const ListBodyHooks& h, db::Table& t);
// The per-record state of the form.
void reset(BodyContext& c, const ListBodyHooks& h);
// Whether the records are being collected for a sorted print.
bool collecting(BodyContext& c, const ListBodyHooks& h);

}  // namespace vx::printforms
