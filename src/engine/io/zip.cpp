/*
 * Writes and reads zip archives through libzip, with sources and archives held by owning pointers.
 * libzip counts references to a source, and a call that accepts one takes over the caller's
 * reference; Open and Add therefore add one after success, so that the local owner and the archive
 * each release their own. WriteZip builds into a memory source and reads the result back out,
 * while ZipReader keeps an archive open and checks each entry as it is read.
 */
#include "engine/io/zip.h"

#include <ctime>
#include <stdexcept>

#include <zip.h>

namespace rr {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// No entry that deflate can produce is this many times the size of its archive.
constexpr zip_uint64_t kMaxExpansion = 1100;
constexpr zip_int64_t kToTheEnd = -1;  // the length that takes a whole file

// Does not copy: the bytes must outlive the source. For entries being written that means until
// zip_close, which is when they are read.
Source MemorySource(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Source FileSource(const std::filesystem::path& file) {
    zip_error_t error;
    zip_error_init(&error);
    Source source(zip_source_file_create(file.c_str(), 0, kToTheEnd, &error), zip_source_free);
    // The text belongs to the error, so it is copied before zip_error_fini.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!source) throw std::runtime_error(reason);
    return source;
}

// The archive takes a share of the source.
Archive Open(const Source& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) throw std::runtime_error(reason);
    // Only after success, since a failed open leaves the reference with the caller.
    zip_source_keep(source.get());
    return archive;
}

// A zip holds local time, so the same calendar date, not the same instant, gives the same bytes everywhere.
std::time_t FixedDate() {
    // Noon on 1 January 2000; months count from 0 and years from 1900. The -1 lets mktime work out
    // daylight saving.
    std::tm date{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&date);
}

void Add(zip_t* archive, const ZipEntry& entry) {
    const Source data = MemorySource(entry.bytes);
    const zip_int64_t index = zip_file_add(archive, std::string(entry.name).c_str(), data.get(), ZIP_FL_ENC_UTF_8);
    // A name that is already in the archive also ends here, as nothing asks for overwriting.
    if (index < 0) throw std::runtime_error(std::string(entry.name) + ": " + zip_strerror(archive));
    zip_source_keep(data.get());
    zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive, index, FixedDate(), 0);
}

std::string Contents(const Source& source) {
    zip_stat_t stat;
    if (zip_source_stat(source.get(), &stat) < 0 || zip_source_open(source.get()) < 0) {
        throw std::runtime_error(zip_error_strerror(zip_source_error(source.get())));
    }
    std::string bytes(stat.size, '\0');
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

}  // namespace

std::string WriteZip(std::span<const ZipEntry> entries) {
    // This reference keeps the source alive after the archive is closed, so that Contents can read
    // what closing wrote.
    const Source target = MemorySource({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) Add(archive.get(), entry);
    if (zip_close(archive.get()) < 0) throw std::runtime_error(zip_strerror(archive.get()));
    archive.release();  // closing freed it
    return Contents(target);
}

// The archive reads straight from bytes_, so bytes_ must be initialised first and never change.
// With copying deleted there is no move either, so the buffer stays put.
ZipReader::ZipReader(std::string archive)
    : bytes_(std::move(archive)),
      size_(bytes_.size()),
      archive_(Open(MemorySource(bytes_), ZIP_RDONLY).release(), zip_discard) {}

ZipReader::ZipReader(const std::filesystem::path& file)
    : size_(std::filesystem::file_size(file)), archive_(Open(FileSource(file), ZIP_RDONLY).release(), zip_discard) {}

std::string ZipReader::Read(const std::string& name) const {
    const auto fail = [&](const char* reason) { return std::runtime_error(name + ": " + reason); };

    zip_stat_t stat;
    if (zip_stat(archive_.get(), name.c_str(), 0, &stat) < 0) throw fail(zip_strerror(archive_.get()));
    // The size is the archive's own claim, so it is bounded before memory is allocated for it. In
    // an archive of 1000 bytes a stored entry may claim 1000, a compressed one 1,100,000.
    const zip_uint64_t limit = size_ * (stat.comp_method == ZIP_CM_STORE ? 1 : kMaxExpansion);
    if (stat.size > limit) throw fail("the entry is larger than its archive allows");

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_.get(), stat.index, 0),
                                                                  zip_fclose);
    if (!file) throw fail(zip_strerror(archive_.get()));

    // The checksum is compared only on reading past the end.
    std::string bytes(stat.size + 1, '\0');
    // For a 5-byte entry the buffer holds 6: the first read must return 5 and the second 0. The
    // spare byte also gives an empty entry somewhere to read to.
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(stat.size) ||
        zip_fread(file.get(), &bytes.back(), 1) != 0) {
        throw fail("the entry is damaged");
    }
    bytes.pop_back();
    return bytes;
}

}  // namespace rr
