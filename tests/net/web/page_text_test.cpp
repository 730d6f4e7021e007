// Web pages as the page panel shows them: text only, in CP932 lines.
#include "net/web/page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace kwal {
namespace {

using Lines = std::vector<std::string>;

// The expected lines are written in UTF-8 for reading and converted here, since the panel's lines
// are CP932.
Lines Cp932(const Lines& utf8) {
  Lines out;
  for (const std::string& line : utf8) out.push_back(platform::Utf8ToCp932(line));
  return out;
}

TEST(PageTextTest, KeepsTheTextAndDropsWhatRunsLoadsOrFillsAForm) {
  struct Case {
    const char* name;
    std::string html;
    Lines lines;  // UTF-8 here; CP932 out of the converter
  };
  // Runs of white space fold into one space, except in pre, where a line break starts a new line.
  // A > inside a quoted attribute doesn't end the tag, so "a>b" leaks no text. Two br in a row
  // give an empty line, while empty paragraphs give none. 1114112 is one past the last Unicode
  // code point, 0x10FFFF, and an unknown name such as &bogus; stays as written.
  const Case cases[] = {
      {"blocks", "<h1>イベント</h1><p>Stage  clear\n now</p>", {"イベント", "Stage clear now"}},
      {"scripts and styles",
       "<script>alert('x')</script><style>p{}</style><p>a<script type=\"a>b\">evil()</script>b</p>",
       {"ab"}},
      {"an unclosed script drops the rest", "<p>kept</p><script>var a = '<p>lost</p>';", {"kept"}},
      {"forms and images", "<img src=x alt=ALT><form><input value=IN><textarea>TEXT</textarea>"
                           "<select><option>OPT</option></select></form>ok",
       {"ok"}},
      {"references", "&lt;a&gt; &amp; &quot;q&quot; &#x3067;&#12377; &#0; &bogus; &#1114112;",
       {"<a> & \"q\" です   &bogus;"}},
      {"lists and breaks", "<ul><li>one<li>two</ul>x<br>y<br><br>z", {"・ one", "・ two", "x", "y", "", "z"}},
      {"comments and empty blocks", "a<!-- <p>hidden</p> --><p></p><p></p><div>b</div>", {"a", "b"}},
      {"preformatted", "<pre>a\nb</pre>", {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageToLines(c.html, PageCharset::kUtf8, 76), Cp932(c.lines)) << c.name;
  }
}

TEST(PageTextTest, WrapsLongLinesWithoutSplittingACharacter) {
  // The width counts CP932 bytes, not characters. With a width of 4, x and あ take 3 bytes and い
  // would make 5, so the first line ends one byte short; いう then fills 4 exactly.
  const std::string wide = "あいうえお";  // ten CP932 bytes
  const Lines lines = PageToLines("x" + wide, PageCharset::kUtf8, 4);
  EXPECT_EQ(lines, Cp932({"xあ", "いう", "えお"}));
}

TEST(PageTextTest, ReadsShiftJisPagesByTheirContentTypeOrMetaTag) {
  const std::string sjis = "<p>" + platform::Utf8ToCp932("当選") + "</p>";
  EXPECT_EQ(PageCharsetOf("text/html; charset=Shift_JIS", ""), PageCharset::kShiftJis);
  // The content type wins over the meta tag when the two disagree.
  EXPECT_EQ(PageCharsetOf("text/html; charset=utf-8", "<meta charset=\"shift_jis\">"), PageCharset::kUtf8);
  // Without a charset in the content type, the meta tag decides, and x-sjis counts as another name
  // for Shift_JIS.
  EXPECT_EQ(PageCharsetOf("text/html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=x-sjis\">"),
            PageCharset::kShiftJis);
  // With no charset named anywhere, UTF-8 is assumed.
  EXPECT_EQ(PageCharsetOf("", "<p>no charset</p>"), PageCharset::kUtf8);
  EXPECT_EQ(PageToLines(sjis, PageCharset::kShiftJis, 76), Cp932({"当選"}));
  // Bytes that are no UTF-8 are read as Shift_JIS whatever the page says.
  EXPECT_EQ(PageToLines(sjis, PageCharset::kUtf8, 76), Cp932({"当選"}));
}

TEST(PageTextTest, ControlBytesNeverReachTheLines) {
  // The bytes 0x01, 0x1B and 0x7F are dropped one by one. The escape sequence is not removed as a
  // whole: its printable rest, [2J, stays as plain text.
  const Lines lines = PageToLines(std::string("a\x01\x1b[2Jb\x7f", 8), PageCharset::kUtf8, 76);
  // Asserted because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "a[2Jb");
}

}  // namespace
}  // namespace kwal
