#pragma once
// The block cipher, digest and message authentication arithmetic of libcrypto,
// behind three small classes and one-shot digests. The game's own cipher
// interfaces (counter mode, key input in pieces, return codes) sit on top of
// these in gamestate/.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct evp_cipher_ctx_st;
struct evp_md_ctx_st;
struct evp_mac_ctx_st;

namespace kwal::platform {

inline constexpr std::size_t kAesBlockSize = 16;
inline constexpr std::size_t kSha1DigestSize = 20;

using Sha1DigestBytes = std::array<std::uint8_t, kSha1DigestSize>;

inline constexpr std::size_t kMd5DigestSize = 16;
using Md5DigestBytes = std::array<std::uint8_t, kMd5DigestSize>;

// AES encryption of whole 16-byte blocks under one key (electronic code book,
// no padding): the raw block function that a counter mode is built from.
class AesBlockCipher {
 public:
  AesBlockCipher() = default;
  ~AesBlockCipher();
  AesBlockCipher(AesBlockCipher&& other) noexcept;
  AesBlockCipher& operator=(AesBlockCipher&& other) noexcept;
  AesBlockCipher(const AesBlockCipher&) = delete;
  AesBlockCipher& operator=(const AesBlockCipher&) = delete;

  // Expands a 16-, 24- or 32-byte key. Any other length, or a library
  // failure, leaves the cipher without a key and returns false.
  [[nodiscard]] bool SetEncryptKey(std::span<const std::uint8_t> key);
  bool has_key() const { return key_size_ != 0; }
  std::size_t key_size() const { return key_size_; }

  // Encrypts `block_count` consecutive blocks; `in` may be the same buffer as
  // `out`. Returns false when there is no key or the library fails.
  [[nodiscard]] bool EncryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t block_count);

 private:
  void Release();

  evp_cipher_ctx_st* context_ = nullptr;
  std::size_t key_size_ = 0;
};

// SHA-1 over data given in pieces.
class Sha1Hasher {
 public:
  Sha1Hasher() = default;
  ~Sha1Hasher();
  Sha1Hasher(Sha1Hasher&& other) noexcept;
  Sha1Hasher& operator=(Sha1Hasher&& other) noexcept;
  Sha1Hasher(const Sha1Hasher&) = delete;
  Sha1Hasher& operator=(const Sha1Hasher&) = delete;

  // Starts a new digest; false when the library fails.
  [[nodiscard]] bool Begin();
  [[nodiscard]] bool Update(const void* data, std::size_t length);
  // Writes the digest; the hasher must be begun again before further use.
  [[nodiscard]] bool Finish(std::span<std::uint8_t, kSha1DigestSize> digest);

 private:
  void Release();

  evp_md_ctx_st* context_ = nullptr;
  bool running_ = false;
};

// HMAC-SHA1 (RFC 2104) under a key given whole.
class HmacSha1Hasher {
 public:
  HmacSha1Hasher() = default;
  ~HmacSha1Hasher();
  HmacSha1Hasher(HmacSha1Hasher&& other) noexcept;
  HmacSha1Hasher& operator=(HmacSha1Hasher&& other) noexcept;
  HmacSha1Hasher(const HmacSha1Hasher&) = delete;
  HmacSha1Hasher& operator=(const HmacSha1Hasher&) = delete;

  // Keys of any length are accepted (a key longer than the 64-byte block is
  // hashed first, as the standard says). False when the library fails.
  [[nodiscard]] bool Begin(std::span<const std::uint8_t> key);
  [[nodiscard]] bool Update(const void* data, std::size_t length);
  [[nodiscard]] bool Finish(std::span<std::uint8_t, kSha1DigestSize> mac);

 private:
  void Release();

  evp_mac_ctx_st* context_ = nullptr;
  bool running_ = false;
};

// One-shot forms; false when the library fails.
[[nodiscard]] bool ComputeSha1(const void* data, std::size_t length, Sha1DigestBytes& digest);
[[nodiscard]] bool ComputeHmacSha1(std::span<const std::uint8_t> key, const void* data, std::size_t length,
                                   Sha1DigestBytes& mac);
// MD5 (RFC 1321), for the event server's reply digests.
[[nodiscard]] bool ComputeMd5(const void* data, std::size_t length, Md5DigestBytes& digest);

}  // namespace kwal::platform
