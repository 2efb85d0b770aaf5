#pragma once
// The compiled reading dictionary, mapped from its file or held in memory. A file whose magic,
// version, size or section bounds do not add up is always refused. Checking every entry as well
// (each token's ids and reading within their tables) reads the whole file, so the program's own
// load skips it: the dictionary compiler checks every file it writes, and whoever reads an entry
// goes through the accessors below, which refuse one that points outside its table, so that a
// damaged file still never leads a read out of bounds.
#include "reading/dictionary_format.h"
#include "reading/mapped_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

namespace mirabo {

enum class DictionaryCheck {
  Sections, // the header and the bounds of every section
  Entries,  // and every entry in them
};

class ReadingDictionary {
public:
  // Null when bytes are not a complete dictionary of this version (or, checking entries, when
  // an entry points outside its table).
  static std::unique_ptr<ReadingDictionary>
  fromBytes(std::span<const unsigned char> bytes, DictionaryCheck check = DictionaryCheck::Entries);
  // Reads the rest of an open file; null as above or when it cannot be read.
  static std::unique_ptr<ReadingDictionary>
  fromFile(std::FILE* file, DictionaryCheck check = DictionaryCheck::Entries);
  // Views a mapped file in place; null as above.
  static std::unique_ptr<ReadingDictionary>
  fromMapping(std::unique_ptr<MappedFile> file, DictionaryCheck check = DictionaryCheck::Sections);
  // The largest file taken for a dictionary (the shipped one is about 15 MB).
  static constexpr std::size_t kLargestFile = std::size_t(1) << 30;

  const dictionary_format::Header& header() const { return *header_; }
  std::span<const std::uint16_t> codeMap() const { return codeMap_; }
  std::span<const dictionary_format::TrieCell> trie() const { return trie_; }
  std::span<const dictionary_format::Token> tokens() const { return tokens_; }
  std::span<const char16_t> readings() const { return readings_; }
  std::span<const std::int16_t> matrix() const { return matrix_; }
  std::span<const std::uint32_t> charInfo() const { return charInfo_; }
  std::span<const dictionary_format::Category> categories() const { return categories_; }
  std::span<const dictionary_format::Template> templates() const { return templates_; }
  std::size_t sizeInBytes() const { return size_; }

  // Every entry points inside its tables: what DictionaryCheck::Entries adds.
  bool entriesValid() const;
  // Whether a token's or template's context ids fit the cost matrix.
  bool connects(std::uint16_t left, std::uint16_t right) const {
    return left < header_->matrixLeft && right < header_->matrixRight;
  }
  // A token's katakana reading; empty when it points outside the readings.
  std::u16string_view readingOf(const dictionary_format::Token& t) const {
    if (t.readingOffset > readings_.size() || t.readingLength > readings_.size() - t.readingOffset)
      return {};
    return {readings_.data() + t.readingOffset, t.readingLength};
  }
  // A character's own category, within the table (a damaged char info counts as the first).
  std::uint32_t categoryOf(std::uint32_t info) const {
    const std::uint32_t c = dictionary_format::charCategory(info);
    return c < categories_.size() ? c : 0;
  }

private:
  ReadingDictionary() = default;
  bool allocate(std::size_t size);
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(storage_.get()); }
  bool bind(DictionaryCheck check);

  std::unique_ptr<std::uint64_t[]> storage_; // 8-byte aligned, so sections are viewed in place
  std::unique_ptr<MappedFile> mapping_;      // or the file itself, page-aligned
  const unsigned char* base_ = nullptr;
  std::size_t size_ = 0;
  const dictionary_format::Header* header_ = nullptr;
  std::span<const std::uint16_t> codeMap_;
  std::span<const dictionary_format::TrieCell> trie_;
  std::span<const dictionary_format::Token> tokens_;
  std::span<const char16_t> readings_;
  std::span<const std::int16_t> matrix_;
  std::span<const std::uint32_t> charInfo_;
  std::span<const dictionary_format::Category> categories_;
  std::span<const dictionary_format::Template> templates_;
};

} // namespace mirabo
