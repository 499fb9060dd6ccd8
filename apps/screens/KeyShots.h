#pragma once

#include <QDir>

namespace vx::screens {

class ModalPictures;

// The global keys on the sample database: Ctrl+Shift+F1 on "Name-1" in the address editor,
// Ctrl+Shift+F3 on the changed name, Ctrl+Shift+X on an address of the list and Ctrl+Shift+1
// in the client settings, each with what it opens (the modal ones through `pictures`). True
// when every picture was saved.
bool photographKeys(const QDir& out, int settleMs, ModalPictures& pictures);

}  // namespace vx::screens
