/*
 * Builds word-file payloads in memory and serves lists made from them. Lists go through the real
 * ParseWordPayload, so tests get the same kind of WordList as from a file. FakeWordFileSource
 * looks its words up by path and builds a new list for each successful load.
 */
#include "typing/word_list_fixture.h"

#include "gamestate/sealed_file.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

constexpr std::string_view kTestListPath = "word/test.bin";

void AppendLe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

// Records and strings grow in separate buffers, and the pool is appended last; this works because
// offsets count from the pool's start. Equal strings are stored again: "いぬ" without a reading gets
// offsets 0 and 5.
std::vector<std::uint8_t> BuildTestWordPayload(std::string_view path, const std::vector<TestWord>& words) {
  std::vector<std::uint8_t> pool;
  const auto pooled = [&pool](const std::string& utf8) {
    const auto offset = static_cast<std::uint32_t>(pool.size());
    const std::string cp932 = platform::Utf8ToCp932(utf8);
    pool.insert(pool.end(), cp932.begin(), cp932.end());
    pool.push_back(0);
    return offset;
  };
  std::vector<std::uint8_t> payload;
  AppendLe32(payload, static_cast<std::uint32_t>(words.size()));
  AppendLe32(payload, PathDigestWord(path));
  // Two zero words fill the header up to 16 bytes.
  AppendLe32(payload, 0);
  AppendLe32(payload, 0);
  for (const TestWord& word : words) {
    AppendLe32(payload, pooled(word.text));
    AppendLe32(payload, pooled(word.reading.empty() ? word.text : word.reading));
    AppendLe32(payload, static_cast<std::uint32_t>(word.genre));
    AppendLe32(payload, static_cast<std::uint32_t>(word.category));
    AppendLe32(payload, word.attributes);
    AppendLe32(payload, word.value);
    AppendLe32(payload, word.flags);
  }
  payload.insert(payload.end(), pool.begin(), pool.end());
  return payload;
}

std::unique_ptr<WordList> MakeTestWordList(const std::vector<TestWord>& words) {
  // The same path is digested on both sides, so the name check passes.
  return ParseWordPayload(BuildTestWordPayload(kTestListPath, words), PathDigestWord(kTestListPath)).list;
}

std::vector<TestWord> PlainWords(const std::vector<std::string>& readings) {
  std::vector<TestWord> words;
  // Fills the text alone; the builder copies it into the empty reading.
  for (const std::string& reading : readings) words.push_back(TestWord{reading});
  return words;
}

// The path is recorded before the lookup, so misses appear in opened too. A non-empty any_list
// wins over lists.
std::unique_ptr<WordList> FakeWordFileSource::Load(std::string_view path) {
  opened.emplace_back(path);
  if (!any_list.empty()) return MakeTestWordList(any_list);
  const auto found = lists.find(std::string(path));
  if (found == lists.end()) return nullptr;
  return MakeTestWordList(found->second);
}

}  // namespace kwal
