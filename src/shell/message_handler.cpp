// The chain of window-message handlers.
#include "shell/message_handler.h"

// Keeps plain pointers in a linked list and asks them one after another until one claims the
// message. A handler added during a dispatch goes to the end and is still asked in that pass if
// none claims the message before it.
void MessageHandlerList::add(MessageHandler* handler) {
    handlers_.push_back(handler);
}

void MessageHandlerList::remove(MessageHandler* handler) {
    handlers_.remove(handler);
}

void MessageHandlerList::clear() {
    handlers_.clear();
}

LRESULT MessageHandlerList::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (MessageHandler* handler : handlers_) {
        LRESULT result = handler->handleMessage(window, message, wParam, lParam);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}
