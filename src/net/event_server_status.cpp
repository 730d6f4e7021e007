/*
 * Maps a request status to a fixed CP932 text by using the status as an index into a table, with
 * one fallback text for numbers the table does not cover.
 */
#include "net/event_server_status.h"

namespace kwal {
namespace {

// The texts are spelled as byte escapes, so they stay CP932 whatever encoding the source is saved
// in. Most characters take two bytes, and the second may look like ASCII: 0x4d here belongs to the
// second character and is not an 'M'.
constexpr const char* kSending = "\x92\xca\x90\x4d\x92\x86";                            // 通信中
constexpr const char* kReceiving = "\x83\x66\x81\x5b\x83\x5e\x8e\xf3\x90\x4d\x92\x86";  // データ受信中
constexpr const char* kComplete = "\x92\xca\x90\x4d\x8a\xae\x97\xb9";                   // 通信完了
// 原因不明のエラーが発生しました
constexpr const char* kUnknownError =
    "\x8c\xb4\x88\xf6\x95\x73\x96\xbe\x82\xcc\x83\x47\x83\x89\x81\x5b\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc"
    "\x82\xb5\x82\xbd";
// メモリが不足しています
constexpr const char* kNoMemory =
    "\x83\x81\x83\x82\x83\x8a\x82\xaa\x95\x73\x91\xab\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
// 通信タイムアウトが発生しました
constexpr const char* kTimeout =
    "\x92\xca\x90\x4d\x83\x5e\x83\x43\x83\x80\x83\x41\x83\x45\x83\x67\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc"
    "\x82\xb5\x82\xbd";
// インターネットの接続でエラーが発生しました
constexpr const char* kInternetError =
    "\x83\x43\x83\x93\x83\x5e\x81\x5b\x83\x6c\x83\x62\x83\x67\x82\xcc\x90\xda\x91\xb1\x82\xc5\x83\x47\x83\x89"
    "\x81\x5b\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// サーバーとの接続中にエラーが発生しました
constexpr const char* kConnectError =
    "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xc6\x82\xcc\x90\xda\x91\xb1\x92\x86\x82\xc9\x83\x47\x83\x89\x81\x5b"
    "\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// サーバーとの通信中にエラーが発生しました
constexpr const char* kServerError =
    "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xc6\x82\xcc\x92\xca\x90\x4d\x92\x86\x82\xc9\x83\x47\x83\x89\x81\x5b"
    "\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd";

// The position is the status number, so a new status must be added at its own index. Several
// failures share one text, as 9 to 17 do.
constexpr const char* kStatusTexts[] = {
    kSending,        // 0
    kSending,        // 1
    kReceiving,      // 2
    kComplete,       // 3
    kUnknownError,   // 4
    kNoMemory,       // 5
    kTimeout,        // 6
    kInternetError,  // 7
    kConnectError,   // 8
    kServerError,    // 9
    kServerError,    // 10
    kServerError,    // 11
    kServerError,    // 12
    kServerError,    // 13
    kServerError,    // 14
    kServerError,    // 15
    kServerError,    // 16
    kServerError,    // 17
};

}  // namespace

// The row count follows the table, now 18, so -1 and 18 both give the fallback. The returned
// pointer is to a literal: it stays valid and must not be freed.
const char* NetStatusMessage(std::int32_t status) {
  constexpr auto kRows = static_cast<std::int32_t>(sizeof kStatusTexts / sizeof kStatusTexts[0]);
  return status >= 0 && status < kRows ? kStatusTexts[status] : kUnknownError;
}

}  // namespace kwal
