/*
 * Opens a TCP connection to a loopback port, writes whole buffers and cuts the incoming stream
 * into frames. A failed setup leaves fd_ at -1, which the other socket calls test first. Received
 * bytes wait in received_ until they make a whole frame.
 */
#include "support/loopback_sender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kwal::testing {

LoopbackSender::LoopbackSender(uint16_t port, uint8_t source_host) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    return;
  }
  if (source_host != 1) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + source_host);
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

LoopbackSender::~LoopbackSender() { Close(); }

void LoopbackSender::Close() {
  if (fd_ >= 0) {
    close(fd_);
    // Makes a second Close, such as the destructor's, do nothing.
    fd_ = -1;
  }
}

bool LoopbackSender::Send(const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // May take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer an error
    // return instead of a SIGPIPE.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

std::optional<std::vector<uint8_t>> LoopbackSender::TryTakeFrame() {
  if (fd_ < 0) {
    return std::nullopt;
  }
  uint8_t chunk[1024];
  for (;;) {
    const ssize_t n = recv(fd_, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (n > 0) {
      received_.insert(received_.end(), chunk, chunk + n);
      continue;
    }
    // Zero means the peer has ended the stream. Frames already buffered are still handed out after
    // closed_ is set.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      closed_ = true;
    }
    break;
  }
  platform::netkey::FrameView frame;
  size_t frame_size = 0;
  if (platform::netkey::DecodeFrame(received_, &frame, &frame_size) !=
      platform::netkey::DecodeStatus::kFrame) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(frame_size));
  // Removes this frame alone; when two arrived together, the second stays for the next call.
  received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(frame_size));
  return bytes;
}

void LoopbackSender::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace kwal::testing
