#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// An X11 system tray (XEmbed) on a connection of its own, as a panel that starts after the
// player: it takes the _NET_SYSTEM_TRAY_S0 selection and announces itself on the root window,
// then records the icons that ask to be docked.
class FakeX11Tray {
public:
    FakeX11Tray() : FConnection(xcb_connect(nullptr, nullptr)) {}
    ~FakeX11Tray() {
        if (FWindow != XCB_WINDOW_NONE)
            xcb_destroy_window(FConnection, FWindow);
        xcb_flush(FConnection);
        xcb_disconnect(FConnection);
    }
    FakeX11Tray(const FakeX11Tray&) = delete;
    FakeX11Tray& operator=(const FakeX11Tray&) = delete;

    bool Connected() const { return !xcb_connection_has_error(FConnection); }

    // Becomes the selection owner and sends MANAGER, as the XEmbed tray protocol has it.
    bool Start() {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
        const xcb_atom_t selection = Atom("_NET_SYSTEM_TRAY_S0");
        const xcb_atom_t manager = Atom("MANAGER");
        FOpcode = Atom("_NET_SYSTEM_TRAY_OPCODE");
        FWindow = xcb_generate_id(FConnection);
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(FConnection, FWindow, selection, XCB_CURRENT_TIME);
        if (!OwnsSelection(selection))
            return false;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = screen->root;
        event.type = manager;
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = selection;
        event.data.data32[2] = FWindow;
        xcb_send_event(FConnection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(FConnection);
        return true;
    }

    // Whether an icon asked to be docked (SYSTEM_TRAY_REQUEST_DOCK) so far; reads what arrived.
    bool DockRequested() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(FConnection)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
                if (m->type == FOpcode && m->data.data32[1] == kRequestDock)
                    FDocked = true;
            }
            std::free(e);
        }
        return FDocked;
    }

private:
    static constexpr uint32_t kRequestDock = 0;

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            FConnection, xcb_intern_atom(FConnection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    bool OwnsSelection(xcb_atom_t selection) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            FConnection, xcb_get_selection_owner(FConnection, selection), nullptr);
        const bool mine = owner && owner->owner == FWindow;
        std::free(owner);
        return mine;
    }

    xcb_connection_t* FConnection;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
    xcb_atom_t FOpcode = XCB_ATOM_NONE;
    bool FDocked = false;
};
