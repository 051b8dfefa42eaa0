#include "desktop/X11TrayWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The X servers in use have one screen, 0.
constexpr char kSelection[] = "_NET_SYSTEM_TRAY_S0";
constexpr char kManager[] = "MANAGER";

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The announcement is sent with the structure-notify mask, so only clients that listen for
// that on the root window get it. The toolkit usually does; what it listens for stays.
void ListenOnRoot(xcb_connection_t* connection) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, screen->root), nullptr);
    if (!attrs)
        return;
    const uint32_t mask = attrs->your_event_mask;
    std::free(attrs);
    if (mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)
        return;
    const uint32_t wanted = mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &wanted);
    xcb_flush(connection);
}

} // namespace

TX11TrayWatch::TX11TrayWatch(QObject* parent) : QObject(parent) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Both asked at once: one round trip.
    const auto manager = xcb_intern_atom(connection, 0, sizeof kManager - 1, kManager);
    const auto selection = xcb_intern_atom(connection, 0, sizeof kSelection - 1, kSelection);
    FManager = AtomOf(connection, manager);
    FSelection = AtomOf(connection, selection);
    if (FManager == XCB_ATOM_NONE || FSelection == XCB_ATOM_NONE)
        return;
    ListenOnRoot(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TX11TrayWatch::~TX11TrayWatch() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TX11TrayWatch::TrayThere() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const xcb_atom_t selection =
        AtomOf(connection, xcb_intern_atom(connection, 1, sizeof kSelection - 1, kSelection));
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever named it: no tray
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool there = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return there;
}

bool TX11TrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (FManager == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // MANAGER: data 0 the time, 1 the selection taken, 2 the new owner's window.
    if (client->format == 32 && client->type == FManager && client->data.data32[1] == FSelection)
        QMetaObject::invokeMethod(this, &TX11TrayWatch::TrayAppeared, Qt::QueuedConnection);
    return false; // the toolkit follows the tray too
}
