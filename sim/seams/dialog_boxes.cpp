#include "sim/seams/dialog_boxes.h"

#include <cstring>

#include "platform/dialogs/dialog.h"

int SimMessageBox(const char* title, const char* text, const char* button, uint32_t timeoutMs) {
    // The box takes a block of labels: this one label, then an empty one.
    char labels[128] = {};
    if (button != nullptr) std::strncpy(labels, button, sizeof labels - 2);
    return DlgMessageBox(-1, -1, title, text, labels, timeoutMs);
}

int SimAskBox(const char* title, const char* text, const char* labels, uint32_t timeoutMs) {
    return DlgMessageBox(-1, -1, title, text, labels, timeoutMs);
}
