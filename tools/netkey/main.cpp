// netkey: types the keys of this terminal into a running game as its second
// player's keyboard (input channel 1).
//
//   netkey --host 127.0.0.1 --port N --token T [--name NAME] [--layout jis|us]
//   netkey --help
//
// The token may come from the environment variable KWAL_NETKEY_TOKEN instead,
// which keeps it out of the process list. Letters, digits, space, Return,
// Backspace, Tab and punctuation are sent as the keys that type them in the
// chosen layout (the game's keyboard setting; JIS by default), with Shift
// where the character needs it. Ctrl+C or Ctrl+D ends the program.
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ascii_keys.h"
#include "platform/input/dik_codes.h"
#include "platform/netkey/netkey_protocol.h"
#include "platform/netkey/netkey_server.h"
#include "welcome_text.h"

namespace {

namespace netkey = kwal::platform::netkey;

// An empty token or name means that none was given, and ParseOptions then looks for a substitute.
// The port stays text because getaddrinfo takes it that way.
struct Options {
  std::string host = "127.0.0.1";
  std::string port = std::to_string(kwal::platform::kDefaultNetKeyPort);
  std::string token;
  std::string name;
  kwal::KeyboardLayout layout = kwal::KeyboardLayout::kJis;
  bool help = false;
};

// Kept apart from 1, which reports a failed connection or session.
constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: netkey [--host ADDRESS] [--port N] [--token TOKEN] [--name NAME] [--layout jis|us]\n"
               "       (or set KWAL_NETKEY_TOKEN instead of --token)\n"
               "Types this terminal's keys into a running game as the second player's keyboard.\n"
               "  --host ADDRESS  the game's address (default 127.0.0.1)\n"
               "  --port N        the game's network keyboard port (default %u)\n"
               "  --token TOKEN   the pairing token of the game's settings file\n"
               "  --name NAME     the name the game shows for this keyboard\n"
               "  --layout L      the game's keyboard layout, jis (default) or us\n"
               "  --help          print this and exit\n",
               static_cast<unsigned>(kwal::platform::kDefaultNetKeyPort));
}

// Prints to stderr because the command line was wrong; --help prints the same text to stdout and
// exits with 0.
int Usage() {
  PrintUsage(stderr);
  return kExitUsage;
}

// False for an unknown option, an unknown layout or an option whose value is missing: a trailing
// "--port" fails has_value and falls through to the last branch.
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--host" && has_value) {
      options->host = argv[++i];
    } else if (arg == "--port" && has_value) {
      options->port = argv[++i];
    } else if (arg == "--token" && has_value) {
      options->token = argv[++i];
    } else if (arg == "--name" && has_value) {
      options->name = argv[++i];
    } else if (arg == "--layout" && has_value) {
      const std::string layout = argv[++i];
      if (layout == "us") {
        options->layout = kwal::KeyboardLayout::kUs;
      } else if (layout != "jis") {
        return false;
      }
    } else {
      return false;
    }
  }
  // A token on the command line wins over the environment. With neither, it stays empty and main's
  // IsValidToken check decides.
  if (options->token.empty()) {
    if (const char* token = std::getenv("KWAL_NETKEY_TOKEN")) {
      options->token = token;
    }
  }
  if (options->name.empty()) {
    options->name = "netkey@" + kwal::platform::LocalComputerName();
  }
  return true;
}

// A name the game accepts: printable ASCII, cut to the protocol's limit.
std::string CleanName(const std::string& name) {
  std::string clean;
  for (char c : name) {
    if (clean.size() == netkey::kMaxNameLength) {
      break;
    }
    clean.push_back(c >= 0x20 && c <= 0x7E ? c : '?');
  }
  return clean;
}

// Answers a connected socket that the caller must close, or -1 after printing the reason.
int Connect(const Options& options) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port must be a number; a service name such as "http" makes the lookup fail.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int lookup = getaddrinfo(options.host.c_str(), options.port.c_str(), &hints, &found);
  if (lookup != 0) {
    std::fprintf(stderr, "netkey: %s port %s: %s\n", options.host.c_str(), options.port.c_str(),
                 gai_strerror(lookup));
    return -1;
  }
  int fd = -1;
  // Tries the addresses in the order the lookup gave them and stops at the first that connects,
  // since fd is then no longer negative.
  for (addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next) {
    fd = socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    std::fprintf(stderr, "netkey: cannot connect to %s port %s: %s\n", options.host.c_str(),
                 options.port.c_str(), std::strerror(errno));
  }
  return fd;
}

// send may take only part of the bytes: if 4 of 10 went out, the next turn sends the remaining 6
// from offset 4.
bool SendAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the program.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Reads the game's answer to the greeting (waits at most five seconds).
bool ReceiveAnswer(int fd, std::vector<uint8_t>* received, netkey::FrameView* frame, size_t* frame_size) {
  // Decodes before reading, because a frame may arrive in pieces: each turn adds what came to the
  // bytes already held and tries again.
  for (;;) {
    const netkey::DecodeStatus status = netkey::DecodeFrame(*received, frame, frame_size);
    if (status == netkey::DecodeStatus::kFrame) {
      return true;
    }
    if (status == netkey::DecodeStatus::kMalformed) {
      std::fprintf(stderr, "netkey: the game answered with something this program does not understand\n");
      return false;
    }
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 5000) <= 0) {
      std::fprintf(stderr, "netkey: no answer from the game\n");
      return false;
    }
    uint8_t chunk[1024];
    const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) {
      std::fprintf(stderr, "netkey: the game closed the connection\n");
      return false;
    }
    received->insert(received->end(), chunk, chunk + n);
  }
}

bool Greet(int fd, const Options& options) {
  if (!SendAll(fd, netkey::EncodeHello(options.token, CleanName(options.name)))) {
    std::fprintf(stderr, "netkey: sending the greeting failed: %s\n", std::strerror(errno));
    return false;
  }
  std::vector<uint8_t> received;
  netkey::FrameView frame;
  size_t frame_size = 0;
  if (!ReceiveAnswer(fd, &received, &frame, &frame_size)) {
    return false;
  }
  netkey::RefusalReason reason = netkey::RefusalReason::kNone;
  // A refusal whose payload cannot be parsed falls through to the "unexpected answer" message
  // below.
  if (frame.type == netkey::FrameType::kRefused && netkey::ParseRefusal(frame.payload, &reason)) {
    std::fprintf(stderr, "netkey: the game refused this keyboard: %s\n", netkey::RefusalReasonText(reason));
    return false;
  }
  netkey::Welcome welcome;
  if (frame.type != netkey::FrameType::kWelcome || !netkey::ParseWelcome(frame.payload, &welcome)) {
    std::fprintf(stderr, "netkey: unexpected answer from the game\n");
    return false;
  }
  std::fprintf(stderr, "%s\r\n", kwal::netkey_tool::ConnectedMessage(welcome).c_str());
  return true;
}

// A shifted character makes four frames: Shift down, key down, key up, Shift up. Shift must
// enclose the key, or the game would see the plain one. All frames go out in one SendAll call.
bool SendStroke(int fd, const kwal::netkey_tool::KeyStroke& stroke) {
  std::vector<uint8_t> bytes;
  const auto append = [&bytes](const std::vector<uint8_t>& frame) {
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  };
  if (stroke.shift) {
    append(netkey::EncodeKey(kwal::platform::dik::kLeftShift, true));
  }
  append(netkey::EncodeKey(stroke.key_code, true));
  append(netkey::EncodeKey(stroke.key_code, false));
  if (stroke.shift) {
    append(netkey::EncodeKey(kwal::platform::dik::kLeftShift, false));
  }
  return SendAll(fd, bytes);
}

// Raw terminal input for as long as the program runs: keys arrive one by one,
// unechoed, and Ctrl+C arrives as a byte.
class RawTerminal {
 public:
  // When input is a pipe or a file, nothing is changed and active_ stays false, so the destructor
  // leaves it alone too.
  RawTerminal() {
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
      termios raw = saved_;
      raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | ISTRIP | INLCR | IGNCR);
      // Without ISIG, Ctrl+C raises no signal but arrives as byte 0x03, which Run looks for.
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
      // A read waits for at least one byte and has no time limit.
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
    }
  }
  ~RawTerminal() {
    if (active_) {
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
  }
  // A copy would restore the saved settings a second time, perhaps while the original still needs
  // raw mode.
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// Stands in for the terminal's own echo, which raw mode turns off. Backspace steps back,
// overwrites with a space and steps back again. The flush is needed because a lone character would
// otherwise wait in stdout's buffer.
void Echo(char c) {
  if (c == '\r' || c == '\n') {
    std::fputs("\r\n", stdout);
  } else if (c == '\b' || c == 0x7F) {
    std::fputs("\b \b", stdout);
  } else {
    std::fputc(c, stdout);
  }
  std::fflush(stdout);
}

// Answers the exit status: 0 when the user or the input ends the session, 1 when polling, the
// connection or a send fails. Each return restores the terminal through RawTerminal's destructor.
int Run(int fd, const Options& options) {
  RawTerminal terminal;
  for (;;) {
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {fd, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return 1;
    }
    // Looked at before the keyboard, so that no key is sent once the game has ended the session.
    // Hang-ups and errors show in revents too, although only POLLIN was asked for.
    if (waits[1].revents != 0) {
      // The game only speaks again to refuse; either way the session is over.
      std::fprintf(stderr, "\r\nnetkey: the game closed the connection\r\n");
      return 1;
    }
    if (waits[0].revents == 0) {
      continue;
    }
    char input[256];
    const ssize_t n = read(STDIN_FILENO, input, sizeof(input));
    if (n <= 0) {
      return 0;  // end of input
    }
    // One read can hold several characters, as with pasted text; they are sent in order, and
    // whatever follows a Ctrl+C or Ctrl+D is dropped.
    for (ssize_t i = 0; i < n; ++i) {
      const char c = input[i];
      if (c == 0x03 || c == 0x04) {
        std::fputs("\r\n", stdout);
        return 0;
      }
      kwal::netkey_tool::KeyStroke stroke;
      // A character that no key types is skipped without an echo, so the screen shows only what
      // was sent.
      if (!kwal::netkey_tool::FindKeyStroke(c, options.layout, &stroke)) {
        continue;
      }
      if (!SendStroke(fd, stroke)) {
        std::fprintf(stderr, "\r\nnetkey: sending failed: %s\r\n", std::strerror(errno));
        return 1;
      }
      Echo(c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    return Usage();
  }
  // Comes before the token check, so that --help works without a token.
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  if (!netkey::IsValidToken(options.token)) {
    std::fprintf(stderr, "netkey: the pairing token must be 1 to %zu printable ASCII characters\n",
                 netkey::kMaxTokenLength);
    return Usage();
  }
  const int fd = Connect(options);
  if (fd < 0) {
    return 1;
  }
  // Stays 1 when the greeting fails; Greet has already printed why.
  int result = 1;
  if (Greet(fd, options)) {
    result = Run(fd, options);
  }
  close(fd);
  return result;
}
