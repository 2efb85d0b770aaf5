/*
 * Turns a dictionary image, from bytes in memory, a mapped file or an open stdio stream, into a
 * ReadingDictionary whose tables are typed views into that one image. The three factories differ
 * only in how they fill base_ and size_: two copy into storage_ through allocate, the third keeps
 * the mapping. All then call bind, which checks the header, lays the section spans over the image
 * and, unless only sections are to be checked, runs entriesValid. A failure at any step returns
 * null, so callers get a bound dictionary or none.
 */
#include "reading/reading_dictionary.h"

#include <cstring>

namespace mirabo {
namespace df = dictionary_format;

namespace {

template <typename T>
bool view(const unsigned char* base, std::size_t size, const df::SectionEntry& s,
          std::span<const T>& out) {
  // The offset is compared first so that size - s.offset cannot wrap; adding offset and size
  // instead could overflow. With a size of 100, offset 96 and section size 8 fail, since 8 > 4.
  if (s.offset % 8 != 0 || s.offset > size || s.size > size - s.offset || s.size % sizeof(T) != 0)
    return false;
  // Nothing is copied: the span is valid only while the storage or mapping behind base lives.
  out = {reinterpret_cast<const T*>(base + s.offset), s.size / sizeof(T)};
  return true;
}

// The bytes left in the file from where it stands; false when it cannot be told.
bool remainingBytes(std::FILE* file, std::size_t& remaining) {
  const long start = std::ftell(file);
  if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file);
  // Going back to start lets the caller's next fread begin where it would have without the
  // measuring.
  if (end < start || std::fseek(file, start, SEEK_SET) != 0) return false;
  remaining = static_cast<std::size_t>(end - start);
  return true;
}

} // namespace

bool ReadingDictionary::allocate(std::size_t size) {
  // A dictionary is far below this; a larger file is not one, and is not worth the memory.
  if (size > kLargestFile) return false;
  size_ = size;
  // Words of 64 bits give the image the 8-byte alignment that view's offset test counts on. The
  // size is rounded up with one word to spare: 9 bytes take 3 words, 0 bytes take 1. The contents
  // are uninitialised until the caller fills them.
  storage_.reset(new std::uint64_t[(size + 7) / 8 + 1]);
  base_ = bytes();
  return true;
}

std::unique_ptr<ReadingDictionary>
ReadingDictionary::fromBytes(std::span<const unsigned char> bytes, DictionaryCheck check) {
  std::unique_ptr<ReadingDictionary> d(new ReadingDictionary());
  if (!d->allocate(bytes.size())) return nullptr;
  // An empty span may hold a null pointer, which memcpy must not get even for zero bytes; bind
  // then refuses the empty image.
  if (!bytes.empty()) std::memcpy(d->bytes(), bytes.data(), bytes.size());
  if (!d->bind(check)) return nullptr;
  return d;
}

std::unique_ptr<ReadingDictionary> ReadingDictionary::fromMapping(std::unique_ptr<MappedFile> file,
                                                                  DictionaryCheck check) {
  if (!file) return nullptr;
  std::unique_ptr<ReadingDictionary> d(new ReadingDictionary());
  d->base_ = file->bytes().data();
  d->size_ = file->bytes().size();
  // Moved last, because file is null afterwards; the object now owns the memory base_ points into.
  d->mapping_ = std::move(file);
  if (!d->bind(check)) return nullptr;
  return d;
}

std::unique_ptr<ReadingDictionary> ReadingDictionary::fromFile(std::FILE* file,
                                                               DictionaryCheck check) {
  if (!file) return nullptr;
  // The header's size is believed only when the file really is that long: a 96-byte file
  // claiming a gigabyte must not get a gigabyte.
  std::size_t available = 0;
  if (!remainingBytes(file, available)) return nullptr;
  df::Header h{};
  if (std::fread(&h, sizeof h, 1, file) != 1) return nullptr;
  // A fileSize below the header's own size would make the subtraction for rest wrap around.
  if (std::memcmp(h.magic, df::kMagic, sizeof df::kMagic) != 0 || h.version != df::kVersion ||
      h.fileSize < sizeof h || h.fileSize != available)
    return nullptr;
  std::unique_ptr<ReadingDictionary> d(new ReadingDictionary());
  if (!d->allocate(h.fileSize)) return nullptr;
  // The stream is already past the header, so it is copied in to complete the image that bind
  // reads.
  std::memcpy(d->bytes(), &h, sizeof h);
  const std::size_t rest = h.fileSize - sizeof h;
  if (std::fread(d->bytes() + sizeof h, 1, rest, file) != rest) return nullptr;
  // A longer file is not the one its header describes.
  if (std::fgetc(file) != EOF) return nullptr;
  if (!d->bind(check)) return nullptr;
  return d;
}

bool ReadingDictionary::bind(DictionaryCheck check) {
  const unsigned char* base = base_;
  if (size_ < sizeof(df::Header)) return false;
  header_ = reinterpret_cast<const df::Header*>(base);
  const df::Header& h = *header_;
  if (std::memcmp(h.magic, df::kMagic, sizeof df::kMagic) != 0 || h.version != df::kVersion ||
      h.fileSize != size_)
    return false;
  if (!view(base, size_, h.sections[df::kCodeMap], codeMap_) ||
      !view(base, size_, h.sections[df::kTrie], trie_) ||
      !view(base, size_, h.sections[df::kTokens], tokens_) ||
      !view(base, size_, h.sections[df::kReadings], readings_) ||
      !view(base, size_, h.sections[df::kMatrix], matrix_) ||
      !view(base, size_, h.sections[df::kCharInfo], charInfo_) ||
      !view(base, size_, h.sections[df::kCategories], categories_) ||
      !view(base, size_, h.sections[df::kTemplates], templates_))
    return false;
  // 0x10000 entries are one for each value of a 16-bit unit. The cast makes the matrix product a
  // size_t.
  const bool sectionsValid = codeMap_.size() == 0x10000 && charInfo_.size() == 0x10000 &&
                             !trie_.empty() && h.matrixLeft > 0 && h.matrixRight > 0 &&
                             matrix_.size() == std::size_t(h.matrixLeft) * h.matrixRight &&
                             !categories_.empty() && categories_.size() <= df::kMaxCategories;
  // entriesValid must come second: it relies on the spans and on the category limit just checked.
  return sectionsValid && (check == DictionaryCheck::Sections || entriesValid());
}

// What the accessors refuse one by one on use, checked for the whole file at once.
bool ReadingDictionary::entriesValid() const {
  const df::Header& h = *header_;
  for (const df::Token& t : tokens_) {
    if (t.left >= h.matrixLeft || t.right >= h.matrixRight) return false;
    // Counted in elements of readings_, not bytes: of 10, offset 8 with length 2 passes and length
    // 3 fails.
    if (t.readingOffset > readings_.size() || t.readingLength > readings_.size() - t.readingOffset)
      return false;
  }
  for (const df::Template& t : templates_)
    if (t.left >= h.matrixLeft || t.right >= h.matrixRight) return false;
  for (const df::Category& c : categories_)
    if (c.templateStart > templates_.size() ||
        c.templateCount > templates_.size() - c.templateStart)
      return false;
  // The mask may have bits only for categories that exist: with 3 of them, 0b111 passes and 0b1000
  // fails.
  auto infoValid = [&](std::uint32_t info) {
    return df::charCategory(info) < categories_.size() &&
           (df::charMask(info) >> categories_.size()) == 0;
  };
  // These two stand in the header, so the loop over charInfo_ does not reach them.
  if (!infoValid(h.spaceInfo) || !infoValid(h.defaultInfo)) return false;
  for (std::uint32_t info : charInfo_)
    if (!infoValid(info)) return false;
  return true;
}

} // namespace mirabo
