// Window messages of the main window go along a chain of handlers before the default answer;
// the first non-zero answer wins.
#pragma once

#include <list>

#include "platform/win32/win32.h"

class MessageHandler {
  public:
    MessageHandler() = default;
    // Non-zero: handled, and the window procedure's result.
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual ~MessageHandler() = default;
};

// The chain in insertion order; it does not own the handlers, which remove themselves.
class MessageHandlerList {
  public:
    MessageHandlerList() = default;
    ~MessageHandlerList() = default;
    MessageHandlerList(const MessageHandlerList&) = delete;
    MessageHandlerList& operator=(const MessageHandlerList&) = delete;

    // Appends; a handler added twice is held twice.
    void add(MessageHandler* handler);
    // Erases every occurrence, keeping the order of the rest.
    void remove(MessageHandler* handler);
    void clear();
    // The first non-zero answer in insertion order, or 0.
    LRESULT dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::size_t size() const { return handlers_.size(); }

  private:
    std::list<MessageHandler*> handlers_;
};
