/*
 * Reads and applies the Exec line of a desktop entry file. DesktopExecValue finds the key in the
 * [Desktop Entry] group and undoes the string escapes, leaving other backslashes in place.
 * SplitExec splits the result into arguments, honouring double quotes. ExpandExec then puts the
 * files to open in place of the field codes, giving one argument list per program start.
 */
#include "platform/linux/desktop_entry.h"

namespace platform::host {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

std::string UnescapeString(std::string_view v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    switch (const char c = v[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // Not a string escape: it belongs to the Exec quoting, kept for the split.
        out += '\\';
        out += c;
    }
  }
  return out;
}

enum class FileCode { kNone, kOne, kAll };

// One argument with its field codes expanded for the given file(s); nullopt drops it.
std::optional<std::string> ExpandArgument(const std::string& arg, const std::string* file,
                                          FileCode& seen) {
  std::string out;
  bool hadCode = false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    // A "%" at the end of an argument is kept literally.
    if (arg[i] != '%' || i + 1 == arg.size()) {
      out += arg[i];
      continue;
    }
    const char code = arg[++i];
    if (code == '%') {
      out += '%';
      continue;
    }
    // Every code but "%%" counts here, even %f without a file or an unknown letter; all of those
    // expand to nothing.
    hadCode = true;
    if ((code == 'f' || code == 'u') && file) {
      out += *file;
      if (seen == FileCode::kNone) seen = FileCode::kOne;
    }
  }
  // An argument made only of codes that gave nothing, such as "%i" or "%f" without a file, is
  // dropped; "--x=%f" without a file stays as "--x=".
  if (hadCode && out.empty()) return std::nullopt;
  return out;
}

bool IsAllFilesCode(const std::string& arg) { return arg == "%F" || arg == "%U"; }

}  // namespace

std::optional<std::string> DesktopExecValue(std::string_view fileText) {
  bool inEntry = false;
  while (!fileText.empty()) {
    std::size_t end = fileText.find('\n');
    if (end == std::string_view::npos) end = fileText.size();
    const std::string_view line = Trim(fileText.substr(0, end));
    fileText.remove_prefix(end == fileText.size() ? end : end + 1);
    if (line.starts_with('[')) {
      // Keys are read only inside the [Desktop Entry] group; any other header stops reading until
      // that group's header comes again.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    // The first usable Exec in the group is returned; later ones are never read.
    if (!inEntry || !line.starts_with("Exec")) continue;
    const std::string_view rest = Trim(line.substr(4));
    if (!rest.starts_with('=')) continue;  // Exec[xx] and keys like ExecFoo
    return UnescapeString(Trim(rest.substr(1)));
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else {
        current += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inArg) args.push_back(std::move(current));
      current.clear();
      inArg = false;
    } else {
      inArg = true;
      // A quote starts or continues an argument: a"b c"d is the one argument "ab cd", and "" alone
      // gives an empty argument.
      if (c == '"') {
        quoted = true;
      } else {
        current += c;
      }
    }
  }
  // An unclosed quote makes the whole line unusable.
  if (quoted) return std::nullopt;
  if (inArg) args.push_back(std::move(current));
  return args;
}

std::vector<std::vector<std::string>> ExpandExec(const std::vector<std::string>& args,
                                                 const std::vector<std::string>& files) {
  FileCode code = FileCode::kNone;
  for (const std::string& arg : args) {
    // A standalone %F or %U anywhere makes the line one start taking every file.
    if (IsAllFilesCode(arg)) code = FileCode::kAll;
  }
  // One start per file when the line takes a single file; else one start for all.
  const std::size_t starts = code == FileCode::kAll || files.empty() ? 1 : files.size();
  std::vector<std::vector<std::string>> result;
  for (std::size_t n = 0; n < starts; ++n) {
    // Under %F or %U no single file is given, so a %f elsewhere in the line expands to nothing.
    const std::string* file = files.empty() || code == FileCode::kAll ? nullptr : &files[n];
    FileCode seen = code;
    std::vector<std::string> argv;
    for (const std::string& arg : args) {
      if (IsAllFilesCode(arg)) {
        argv.insert(argv.end(), files.begin(), files.end());
      } else if (std::optional<std::string> a = ExpandArgument(arg, file, seen)) {
        argv.push_back(std::move(*a));
      }
    }
    // A line with no file code gets every file appended once, at its end.
    if (seen == FileCode::kNone) {
      argv.insert(argv.end(), files.begin(), files.end());
      result.push_back(std::move(argv));
      // Every file went to this one start.
      break;
    }
    result.push_back(std::move(argv));
  }
  return result;
}

}  // namespace platform::host
