// Drops the given bytes as `application/x-color` (or another type) on a
// window, with the X drag-and-drop protocol (XDND) as another program's drag
// does it, but with no pointer of its own: it offers the one type, moves to
// the point, waits
// for the window to accept, drops, answers the window's request for the
// data with exactly the bytes given, and waits for the window to finish.
// Prints a line at each step ("aware VERSION", "accepted", "sent N bytes",
// "finished ACCEPTED") and exits once finished.
//
//   xdnd-colour-source WINDOW ROOT-X ROOT-Y HEX-BYTES [TYPE]
//
// WINDOW is the X id of the window that takes drops (decimal or 0x...),
// ROOT-X and ROOT-Y the point of the drop on the screen, HEX-BYTES the data
// ("010203"), TYPE its MIME type ("text/plain" for a text;
// application/x-color when none is given). The display comes from DISPLAY.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The newest protocol version this source speaks.
constexpr uint32_t SourceVersion = 5;

xcb_connection_t* connection = nullptr;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "xdnd-colour-source: %s\n", what);
    std::exit(1);
}

void Say(const std::string& line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr)
        Fail("cannot name an atom");
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

std::vector<uint8_t> BytesOfHex(const char* hex)
{
    const std::size_t length = std::strlen(hex);
    if (length % 2 != 0)
        Fail("the bytes must be an even number of hexadecimal digits");
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < length; i += 2) {
        const std::string pair(hex + i, 2);
        char* end = nullptr;
        const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2)
            Fail("the bytes must be hexadecimal digits");
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

uint32_t NumberOf(const char* text, const char* what)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (*text == '\0' || *end != '\0' || value > 0xFFFFFFFFUL)
        Fail(what);
    return static_cast<uint32_t>(value);
}

// The protocol version the window announces on XdndAware, or 0 when it
// takes no drops.
uint32_t AwareVersion(xcb_window_t window, xcb_atom_t aware)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, aware, XCB_ATOM_ATOM, 0, 1), nullptr);
    uint32_t version = 0;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&version, xcb_get_property_value(reply), sizeof version);
    std::free(reply);
    return version;
}

// A server time for the drag, from a property change on the source's own
// window: the selection's owner must not claim it at "current time".
xcb_timestamp_t ServerTime(xcb_window_t window)
{
    const xcb_atom_t stamp = Atom("XDND_COLOUR_SOURCE_TIME");
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    for (;;) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (event == nullptr)
            Fail("the X server went away");
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const xcb_timestamp_t time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            return time;
        }
        std::free(event);
    }
}

void SendMessage(xcb_window_t target, xcb_atom_t type, const uint32_t (&data)[5])
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Answers a request for the selection: the bytes for the type offered,
// nothing for any other.
void Answer(
    const xcb_selection_request_event_t& request, xcb_atom_t offeredType, const std::vector<uint8_t>& bytes)
{
    xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    if (request.target == offeredType) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, offeredType, 8,
            static_cast<uint32_t>(bytes.size()), bytes.data());
        Say("sent " + std::to_string(bytes.size()) + " bytes");
    } else {
        property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(
        connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6)
        Fail("usage: xdnd-colour-source WINDOW ROOT-X ROOT-Y HEX-BYTES [TYPE]");
    const xcb_window_t target = NumberOf(argv[1], "the window must be an X id");
    const uint32_t x = NumberOf(argv[2], "the point must be two numbers");
    const uint32_t y = NumberOf(argv[3], "the point must be two numbers");
    if (x > 0xFFFF || y > 0xFFFF)
        Fail("the point is off any screen");
    const std::vector<uint8_t> bytes = BytesOfHex(argv[4]);

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        Fail("cannot connect to the X server");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t aware = Atom("XdndAware");
    const xcb_atom_t selection = Atom("XdndSelection");
    const xcb_atom_t enter = Atom("XdndEnter");
    const xcb_atom_t position = Atom("XdndPosition");
    const xcb_atom_t status = Atom("XdndStatus");
    const xcb_atom_t drop = Atom("XdndDrop");
    const xcb_atom_t finished = Atom("XdndFinished");
    const xcb_atom_t copy = Atom("XdndActionCopy");
    const xcb_atom_t offeredType = Atom(argc == 6 ? argv[5] : "application/x-color");

    const uint32_t targetVersion = AwareVersion(target, aware);
    if (targetVersion == 0)
        Fail("the window takes no drops (no XdndAware)");
    const uint32_t version = targetVersion < SourceVersion ? targetVersion : SourceVersion;
    Say("aware " + std::to_string(targetVersion));

    const xcb_window_t source = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_timestamp_t time = ServerTime(source);
    xcb_set_selection_owner(connection, source, selection, time);

    // At most three types fit in the message itself: no type list needed.
    SendMessage(target, enter, { source, version << 24, offeredType, XCB_ATOM_NONE, XCB_ATOM_NONE });
    SendMessage(target, position, { source, 0, (x << 16) | y, time, copy });

    bool dropped = false;
    for (;;) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (event == nullptr)
            Fail("the X server went away");
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message.type == status && !dropped) {
                if ((message.data.data32[1] & 1) == 0)
                    Fail("the window refused the drop");
                Say("accepted");
                SendMessage(target, drop, { source, 0, time, 0, 0 });
                dropped = true;
            } else if (message.type == finished) {
                Say("finished " + std::to_string(message.data.data32[1] & 1));
                std::free(event);
                break;
            }
        } else if (kind == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.selection == selection)
                Answer(request, offeredType, bytes);
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
