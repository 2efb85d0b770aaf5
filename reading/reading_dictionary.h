#pragma once
// The compiled reading dictionary, held in memory and checked before use: a file whose magic,
// version, size or section bounds do not add up is refused, and so is one whose entries point
// outside their tables.
#include "reading/dictionary_format.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

namespace mirabo {

class ReadingDictionary {
public:
  // Null when bytes are not a complete dictionary of this version.
  static std::unique_ptr<ReadingDictionary> fromBytes(std::span<const unsigned char> bytes);
  // Reads the rest of an open file; null as above or when it cannot be read.
  static std::unique_ptr<ReadingDictionary> fromFile(std::FILE* file);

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

private:
  ReadingDictionary() = default;
  bool allocate(std::size_t size);
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(storage_.get()); }
  bool bind();
  bool entriesValid() const;

  std::unique_ptr<std::uint64_t[]> storage_; // 8-byte aligned, so sections are viewed in place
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
