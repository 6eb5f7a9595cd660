#pragma once
// The INI dialect of the configuration and export files: case-insensitive section and key names,
// decimal integers ("0x" read as hexadecimal), booleans "1"/"0", at most 2047 characters read per
// value. Writing keeps every line it does not change and replaces the file in one rename.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniFile {
public:
    TIniFile() = default;
    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit TIniFile(std::string path);
    static TIniFile FromText(std::string_view text);

    static constexpr size_t MaxValueLength = 2047;

    bool FileExisted() const { return existed_; }
    const std::string& FileName() const { return path_; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // The numbers N below `below` for which the section has a key "<prefix>N", in increasing order:
    // lists are read by the keys that exist, never by looping to a count the file claims.
    std::vector<int> IndexedKeys(std::string_view section, std::string_view prefix, int below) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the whole text beside the file and renames it over the file; false when that fails
    // (the old file is then untouched).
    // A new file is made with `newFileMode` (less the umask); an existing one keeps its mode, and one
    // that is read-only, or not a regular file, is never replaced.
    [[nodiscard]] bool UpdateFile(unsigned newFileMode = 0600);
    std::string Text() const;

    [[nodiscard]] static bool ParseInteger(std::string_view text, int& value);

private:
    enum class Kind { Section, Key, Other };
    struct Line {
        Kind kind;
        std::string raw;   // Other lines and section lines are written back as they were read
        std::string name;  // section or key name, trimmed
        std::string value; // key value, trimmed
    };
    // A section's header and the lines up to the next one; the lines before the first header form
    // a section without a header. Keys are found through an index, so a file of many keys reads and
    // writes in time linear in its size.
    struct Section {
        bool hasHeader = false;
        Line header{Kind::Other, {}, {}, {}};
        std::vector<Line> lines;
        std::unordered_map<std::string, size_t> keys; // ASCII-folded name -> first line of that key
    };

    void parse(std::string_view text);
    void addLine(Line line);
    // The first section of that name (duplicates: the first counts), or nullptr.
    const Section* findSection(std::string_view section) const;
    Section* findSection(std::string_view section);
    const Line* findKey(std::string_view section, std::string_view key) const;

    std::string path_;
    bool existed_ = false;
    std::vector<Section> sections_; // the first is the headerless start of the file
    std::unordered_map<std::string, size_t> sectionIndex_;
};
