/*
 * Runs AES block encryption, SHA-1, HMAC-SHA1 and MD5 through libcrypto's EVP interface, reporting
 * failures as false. Each class owns one context, made on first use and kept for later keys or
 * digests. The key size or running flag beside it decides whether data is accepted: it is cleared
 * before setup and set again only when setup succeeds. The hashers need Begin, then Update as
 * often as wanted, then Finish; the SHA-1 and HMAC one-shot forms run that sequence on a local
 * hasher.
 */
#include "platform/crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <utility>

namespace kwal::platform {

namespace {

// EVP calls take int lengths; larger inputs are fed in pieces of this size.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// Algorithms are fetched from the library's providers once per process: the
// EVP_sha1()-style handles make every init look the algorithm up again by
// name, which costs a sealed record a noticeable share of its time. The
// fetched objects are kept to the end of the process (never freed, so that a
// save made while statics are torn down still finds them).
const EVP_CIPHER* AesEcbFor(std::size_t key_size) {
  // The key length in bytes alone picks the AES variant; another length gives null, which
  // SetEncryptKey turns into a refusal.
  switch (key_size) {
    case 16: {
      // A function-local static is initialised once even when threads race here. A failed fetch is
      // remembered too: the null stays, and this key size is refused for the rest of the process.
      static EVP_CIPHER* const aes128 = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
      return aes128;
    }
    case 24: {
      static EVP_CIPHER* const aes192 = EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr);
      return aes192;
    }
    case 32: {
      static EVP_CIPHER* const aes256 = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
      return aes256;
    }
    default:
      return nullptr;
  }
}

const EVP_MD* FetchedSha1() {
  static EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  return sha1;
}

const EVP_MD* FetchedMd5() {
  static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return md5;
}

EVP_MAC* FetchedHmac() {
  static EVP_MAC* const hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  return hmac;
}

}  // namespace

// --- AesBlockCipher ---

AesBlockCipher::~AesBlockCipher() { Release(); }

// The source is left with no context and no key, so its destructor frees nothing and its
// EncryptBlocks returns false until it is keyed again.
AesBlockCipher::AesBlockCipher(AesBlockCipher&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)), key_size_(std::exchange(other.key_size_, 0)) {}

AesBlockCipher& AesBlockCipher::operator=(AesBlockCipher&& other) noexcept {
  // Without this test a self-move would release the very context it is about to take.
  if (this != &other) {
    Release();
    context_ = std::exchange(other.context_, nullptr);
    key_size_ = std::exchange(other.key_size_, 0);
  }
  return *this;
}

void AesBlockCipher::Release() {
  // Freeing a null context does nothing, so this also serves objects that were never keyed or were
  // moved from.
  EVP_CIPHER_CTX_free(context_);
  context_ = nullptr;
  key_size_ = 0;
}

bool AesBlockCipher::SetEncryptKey(std::span<const std::uint8_t> key) {
  // Dropped first, so every early return below leaves has_key() false even if an earlier key was
  // set. The context itself stays for the next attempt.
  key_size_ = 0;
  const EVP_CIPHER* cipher = AesEcbFor(key.size());
  if (cipher == nullptr) return false;
  if (context_ == nullptr) {
    context_ = EVP_CIPHER_CTX_new();
    if (context_ == nullptr) return false;
  }
  if (EVP_EncryptInit_ex(context_, cipher, nullptr, key.data(), nullptr) != 1) return false;
  // Only whole blocks are passed in and no final call is made, so with padding off the output is
  // exactly as long as the input.
  EVP_CIPHER_CTX_set_padding(context_, 0);
  key_size_ = key.size();
  return true;
}

bool AesBlockCipher::EncryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t block_count) {
  if (!has_key()) return false;
  std::size_t remaining = block_count * kAesBlockSize;
  while (remaining > 0) {
    // The piece limit, 2^30, fits an int and is a multiple of 16, so a cut never splits a block:
    // 2.5 GiB goes as two pieces of 1 GiB and one of 0.5 GiB. A failure in a later piece leaves
    // the earlier output written.
    const std::size_t piece = remaining < kMaxPiece ? remaining : kMaxPiece;
    int written = 0;
    if (EVP_EncryptUpdate(context_, out, &written, in, static_cast<int>(piece)) != 1 ||
        static_cast<std::size_t>(written) != piece) {
      return false;
    }
    in += piece;
    out += piece;
    remaining -= piece;
  }
  return true;
}

// --- Sha1Hasher ---

Sha1Hasher::~Sha1Hasher() { Release(); }

Sha1Hasher::Sha1Hasher(Sha1Hasher&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)), running_(std::exchange(other.running_, false)) {}

Sha1Hasher& Sha1Hasher::operator=(Sha1Hasher&& other) noexcept {
  if (this != &other) {
    Release();
    context_ = std::exchange(other.context_, nullptr);
    running_ = std::exchange(other.running_, false);
  }
  return *this;
}

void Sha1Hasher::Release() {
  EVP_MD_CTX_free(context_);
  context_ = nullptr;
  running_ = false;
}

bool Sha1Hasher::Begin() {
  // Beginning again in the middle of a digest abandons the data fed so far; the context is reused,
  // not made anew.
  running_ = false;
  if (context_ == nullptr) {
    context_ = EVP_MD_CTX_new();
    if (context_ == nullptr) return false;
  }
  const EVP_MD* sha1 = FetchedSha1();
  running_ = sha1 != nullptr && EVP_DigestInit_ex(context_, sha1, nullptr) == 1;
  return running_;
}

bool Sha1Hasher::Update(const void* data, std::size_t length) {
  if (!running_) return false;
  // Empty input succeeds without reaching the library, so `data` may be null when `length` is 0.
  if (length == 0) return true;
  // A failed update ends the run: later Update and Finish calls return false until the next Begin,
  // so no digest comes out with a piece left out.
  if (EVP_DigestUpdate(context_, data, length) != 1) running_ = false;
  return running_;
}

bool Sha1Hasher::Finish(std::span<std::uint8_t, kSha1DigestSize> digest) {
  if (!running_) return false;
  // Cleared before the final call, so a failed Finish also needs a new Begin.
  running_ = false;
  unsigned int size = 0;
  return EVP_DigestFinal_ex(context_, digest.data(), &size) == 1 && size == kSha1DigestSize;
}

// --- HmacSha1Hasher ---

HmacSha1Hasher::~HmacSha1Hasher() { Release(); }

HmacSha1Hasher::HmacSha1Hasher(HmacSha1Hasher&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)), running_(std::exchange(other.running_, false)) {}

HmacSha1Hasher& HmacSha1Hasher::operator=(HmacSha1Hasher&& other) noexcept {
  if (this != &other) {
    Release();
    context_ = std::exchange(other.context_, nullptr);
    running_ = std::exchange(other.running_, false);
  }
  return *this;
}

void HmacSha1Hasher::Release() {
  EVP_MAC_CTX_free(context_);
  context_ = nullptr;
  running_ = false;
}

bool HmacSha1Hasher::Begin(std::span<const std::uint8_t> key) {
  running_ = false;
  // The digest is named once, when the context is made: naming it at every
  // init would fetch it again. The context keeps it across inits.
  if (context_ == nullptr) {
    EVP_MAC* mac = FetchedHmac();
    if (mac == nullptr) return false;
    context_ = EVP_MAC_CTX_new(mac);
    if (context_ == nullptr) return false;
    char digest_name[] = "SHA1";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest_name, 0),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_MAC_CTX_set_params(context_, params) != 1) {
      // A context that is not null is taken to have its digest named already. Keeping this one
      // would make the next Begin skip that step, so it is dropped and made afresh.
      Release();
      return false;
    }
  }
  // A null key pointer would mean "keep the previous key"; an empty key must
  // still be a key.
  static constexpr std::uint8_t kNoKeyBytes[1] = {0};
  const std::uint8_t* key_bytes = key.empty() ? kNoKeyBytes : key.data();
  running_ = EVP_MAC_init(context_, key_bytes, key.size(), nullptr) == 1;
  return running_;
}

bool HmacSha1Hasher::Update(const void* data, std::size_t length) {
  if (!running_) return false;
  if (length == 0) return true;
  if (EVP_MAC_update(context_, static_cast<const unsigned char*>(data), length) != 1) running_ = false;
  return running_;
}

bool HmacSha1Hasher::Finish(std::span<std::uint8_t, kSha1DigestSize> mac) {
  if (!running_) return false;
  running_ = false;
  std::size_t size = 0;
  // The library is told the room in `mac`, 20 bytes, and must report exactly that many written for
  // the result to count.
  return EVP_MAC_final(context_, mac.data(), &size, mac.size()) == 1 && size == kSha1DigestSize;
}

// --- one-shot forms ---

bool ComputeSha1(const void* data, std::size_t length, Sha1DigestBytes& digest) {
  Sha1Hasher hasher;
  // The chain stops at the first failure, so `digest` is written only once all the data has been
  // taken in.
  return hasher.Begin() && hasher.Update(data, length) && hasher.Finish(digest);
}

bool ComputeHmacSha1(std::span<const std::uint8_t> key, const void* data, std::size_t length,
                     Sha1DigestBytes& mac) {
  HmacSha1Hasher hasher;
  return hasher.Begin(key) && hasher.Update(data, length) && hasher.Finish(mac);
}

bool ComputeMd5(const void* data, std::size_t length, Md5DigestBytes& digest) {
  unsigned int size = 0;
  const EVP_MD* md5 = FetchedMd5();
  // A failed MD5 fetch is caught before the call, and the digest counts only if the library
  // reports 16 bytes.
  return md5 != nullptr && EVP_Digest(data, length, digest.data(), &size, md5, nullptr) == 1 &&
         size == kMd5DigestSize;
}

}  // namespace kwal::platform
