// Reading and editing the text of initialisation files: sections, keys and values.
#include <algorithm>

#include "host/environment.h"
#include "kernel/profile_p.h"

namespace kernel {
namespace {

// The carriage return counts as blank, so stray ones at either edge of a line's content are
// trimmed like spaces.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the same bytes as s, never a copy. profileWithValue depends on this
// when it turns a key's address back into an offset in the text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Both sides are trimmed, so a caller asking for " Boot " still finds [boot].
bool sameName(std::string_view a, std::string_view b) {
  return host::ansiCompareNoCase(trim(a), trim(b)) == 0;
}

// One line of the text as offsets and views into it, so a Line must not outlive the text it was
// parsed from. Name and value stay empty for kind Other, which covers blank lines, comments and
// anything unrecognised.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::size_t begin = 0;   // offset of the line
  std::size_t end = 0;     // offset after its content, before the line break
  std::size_t next = 0;    // offset of the following line
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // entry value, trimmed
};

// Decides the kind from the first non-blank character, then from the first equals sign. "  Key =
// a=b ; c" becomes an Entry with name "Key" and value "a=b ; c": a semicolon starts a comment only
// at the front of a line.
Line classify(std::string_view text, std::size_t begin, std::size_t end, std::size_t next) {
  Line line{Line::Other, begin, end, next, {}, {}};
  std::string_view content = trim(text.substr(begin, end - begin));
  if (content.empty() || content.front() == ';') return line;
  if (content.front() == '[') {
    std::string_view name = content.substr(1);
    // Without a closing bracket find gives npos and substr keeps the rest, so "[boot" still opens
    // section boot. Text after the bracket is ignored.
    name = name.substr(0, name.find(']'));
    line.kind = Line::Section;
    line.name = trim(name);
    return line;
  }
  const std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return line;
  line.name = trim(content.substr(0, eq));
  // A line such as "=x" has no key and stays Other, so lookups pass over it and edits of other
  // keys keep it.
  if (line.name.empty()) return line;
  line.kind = Line::Entry;
  line.value = trim(content.substr(eq + 1));
  return line;
}

// Each line's next is the following line's begin, so the lines cover the text without gaps and
// edits can cut at these offsets. "a=1\r\nb" gives begin 0, end 3, next 5, then begin 5, end 6,
// next 6.
std::vector<Line> parse(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t lf = text.find('\n', begin);
    std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    // The test end > begin keeps an empty first line from reading before the start of the text.
    if (end > begin && text[end - 1] == '\r') --end;
    lines.push_back(classify(text, begin, end, next));
    begin = next;
  }
  return lines;
}

// The lines of the first section of that name: [first, last) after its header; nothing when
// there is no such section.
struct Extent {
  std::size_t header;
  std::size_t first;
  std::size_t last;
};

std::optional<Extent> findSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::Section || !sameName(lines[i].name, section)) continue;
    // Any header ends the section, even one repeating the same name. A header on the last line
    // gives first equal to last, an empty range.
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j].kind != Line::Section) ++j;
    return Extent{i, i + 1, j};
  }
  return std::nullopt;
}

// The result indexes the whole vector of lines, not the section.
std::optional<std::size_t> findEntry(const std::vector<Line>& lines, const Extent& extent,
                                     std::string_view key) {
  for (std::size_t i = extent.first; i < extent.last; ++i) {
    if (lines[i].kind == Line::Entry && sameName(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

// The size test keeps a lone quote character as it is. Blanks inside the quotes survive because
// trimming happened before, and unequal quotes are left in place.
std::string unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// Keeps the spelling met first. The names come from classify already trimmed, so they are compared
// directly.
void addOnce(std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names) {
    if (host::ansiCompareNoCase(n, name) == 0) return;
  }
  names.emplace_back(name);
}

// The line break the file already uses, CR LF for a new file.
std::string_view lineBreak(std::string_view text) {
  // Only the first line break decides. An LF at offset 0 has no byte before it and counts as a
  // bare LF.
  const std::size_t lf = text.find('\n');
  return lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}

}  // namespace

// A key that is present without a value, as in "wm=", gives an empty string, which callers can
// tell apart from nothing.
std::optional<std::string> profileValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::vector<Line> lines = parse(text);
  const std::optional<Extent> extent = findSection(lines, section);
  if (!extent) return std::nullopt;
  const std::optional<std::size_t> entry = findEntry(lines, *extent, key);
  if (!entry) return std::nullopt;
  return unquote(lines[*entry].value);
}

std::vector<std::string> profileSections(std::string_view text) {
  std::vector<std::string> names;
  for (const Line& line : parse(text)) {
    if (line.kind == Line::Section) addOnce(names, line.name);
  }
  return names;
}

// A missing section and one without entries both give an empty list. Keys under a later header of
// the same name are not included.
std::vector<std::string> profileKeys(std::string_view text, std::string_view section) {
  std::vector<std::string> names;
  const std::vector<Line> lines = parse(text);
  const std::optional<Extent> extent = findSection(lines, section);
  if (!extent) return names;
  for (std::size_t i = extent->first; i < extent->last; ++i) {
    if (lines[i].kind == Line::Entry) addOnce(names, lines[i].name);
  }
  return names;
}

std::string profileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             const std::optional<std::string>& value) {
  const std::vector<Line> lines = parse(text);
  const std::string_view br = lineBreak(text);
  const std::optional<Extent> extent = findSection(lines, section);
  // The offsets in lines belong to text and fit this copy only until it changes, so each path
  // below makes at most one edit by offset.
  std::string out(text);
  if (!extent) {
    if (!value) return out;
    // The first break ends an unfinished last line, the second leaves an empty line before the new
    // header. An empty text gets neither and starts with the header.
    if (!out.empty() && out.back() != '\n') out += br;
    if (!out.empty()) out += br;
    out.append("[").append(trim(section)).append("]").append(br);
    out.append(trim(key)).append("=").append(*value).append(br);
    return out;
  }
  if (const std::optional<std::size_t> entry = findEntry(lines, *extent, key)) {
    const Line& line = lines[*entry];
    // Erasing up to next takes the line break along, so no empty line remains.
    if (!value) return out.erase(line.begin, line.next - line.begin);
    // The key keeps the spelling it has in the file.
    const std::size_t keyStart = line.name.data() - text.data();
    // Only the span from the key to the end of the content is replaced. Setting "new" turns "  Wm
    // = old\r\n" into "  Wm=new\r\n": the indent and line break stay, the blanks around the equals
    // sign go.
    const std::string replacement = std::string(line.name) + "=" + *value;
    return out.replace(keyStart, line.end - keyStart, replacement);
  }
  if (!value) return out;
  // Starting at the header puts the key directly below it when the section has no entries.
  // Otherwise comments and empty lines after the last entry stay below the new key: adding y=2 to
  // "[a]\nx=1\n\n[b]\n" gives "[a]\nx=1\ny=2\n\n[b]\n".
  std::size_t after = extent->header;
  for (std::size_t i = extent->first; i < extent->last; ++i) {
    if (lines[i].kind == Line::Entry) after = i;
  }
  const Line& anchor = lines[after];
  std::string insert;
  if (anchor.next == text.size() && text.back() != '\n') insert += br;  // a last line without a break
  insert.append(trim(key)).append("=").append(*value).append(br);
  return out.insert(anchor.next, insert);
}

// Removes only the first section of that name, so a later one with the same name is the one found
// afterwards. Comments just above the next header belong to the removed range.
std::string profileWithoutSection(std::string_view text, std::string_view section) {
  const std::vector<Line> lines = parse(text);
  const std::optional<Extent> extent = findSection(lines, section);
  std::string out(text);
  if (!extent) return out;
  const std::size_t begin = lines[extent->header].begin;
  const std::size_t end = extent->last < lines.size() ? lines[extent->last].begin : text.size();
  return out.erase(begin, end - begin);
}

// Stops at the first character that is no digit, so "-12px" gives -12, while " 5" and "+5" give 0
// because neither blanks nor a plus sign are skipped.
int profileNumber(std::string_view value) {
  std::size_t i = 0;
  const bool negative = !value.empty() && value[0] == '-';
  if (negative) ++i;
  // Unsigned arithmetic wraps on too many digits, where a signed int would overflow with undefined
  // behaviour.
  unsigned n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) n = n * 10 + unsigned(value[i] - '0');
  return static_cast<int>(negative ? 0u - n : n);
}

}  // namespace kernel
