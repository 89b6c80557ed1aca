/*
 * Searches the directories of a path list for table files, checks their lengths and records the
 * accepted ones in the global tablebaseDescriptors, which probing reads. InitTablebases drives
 * this: it builds the enumeration tables and the signature tree, then tries RegisterTableFile for
 * the ids and sides in each directory. A filled path marks a side as registered, so the first
 * directory that has the file wins. DisableTableSide clears that mark for one side;
 * UnregisterTablebases also releases the buckets and the decode information.
 */
#include "egtb/registration.h"

#include <cstring>
#include <new>

#include "egtb/datacomp_error.h"
#include "egtb/datacomp_reader.h"
#include "egtb/piece_count_tree.h"
#include "egtb/registration_fatal.h"
#include "egtb/table_file.h"
#include "egtb/tablebase_descriptor.h"

int32_t compressedFileCount = 0;
DecodeState* decodeState = nullptr;

namespace {

#if defined(_WIN32)
constexpr char DirectorySeparator = '\\';
#else
constexpr char DirectorySeparator = '/';
#endif

// Longest directory taken from the path list; longer elements cannot name a
// directory the engine could open and are skipped.
constexpr size_t MaxDirectoryLength = 4095;
// Separator, a six-letter name, ".nbw", ".emd" and the NUL.
constexpr size_t MaxFileNameTail = 17;
// The longest name takes 4095 + 1 + 6 + 4 + 4 characters and the NUL, 4111 bytes of the 4113 here.
// BuildFileName checks no bounds, so a longer name or extension needs a larger tail.
constexpr size_t FileNameSize = MaxDirectoryLength + MaxFileNameTail + 1;

// Ids start at 1. In the piece-count tree zero means no table and a negative id means exchanged
// colours, so neither may index the descriptors.
bool ValidId(int32_t id) { return id >= 1 && id <= TablebaseCount; }

bool EndsWithSeparator(const char* directory, size_t length) {
    return length > 0 && (directory[length - 1] == '/' || directory[length - 1] == '\\');
}

// directory + separator + table name + ".nbw" or ".nbb" (+ "_emd" forms).
enum class NameForm { Plain, DottedEmd, UnderscoreEmd, JoinedEmd };

// With '/' as separator, directory tb, table kqqkrb and side 0, the forms give tb/kqqkrb.nbw,
// tb/kqqkrb.nbw.emd, tb/kqqkrb_nbw.emd and tb/kqqkrbnbw.emd.
void BuildFileName(char* out, const char* directory, const TablebaseDescriptor& table, int32_t side,
                   NameForm form) {
    const size_t directoryLength = std::strlen(directory);
    std::memcpy(out, directory, directoryLength);
    char* end = out + directoryLength;
    // An empty directory gets no separator, which would turn the current directory into the root.
    if (directoryLength > 0 && !EndsWithSeparator(directory, directoryLength)) *end++ = DirectorySeparator;
    const size_t nameLength = std::strlen(table.name);
    std::memcpy(end, table.name, nameLength);
    end += nameLength;
    const char* extension = side == 0 ? "nbw" : "nbb";
    switch (form) {
        case NameForm::Plain: *end++ = '.'; break;
        case NameForm::DottedEmd: *end++ = '.'; break;
        case NameForm::UnderscoreEmd: *end++ = '_'; break;
        case NameForm::JoinedEmd: break;
    }
    std::memcpy(end, extension, 3);
    end += 3;
    if (form != NameForm::Plain) {
        std::memcpy(end, ".emd", 4);
        end += 4;
    }
    *end = '\0';
}

// The caller owns the copy and releases it with delete[].
char* CopyText(const char* text) {
    const size_t length = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[length];
    if (copy == nullptr) {
        TablebaseFatal("*** Cannot allocate %d bytes of memory\n", static_cast<int32_t>(length));
    }
    std::memcpy(copy, text, length);
    return copy;
}

const char* ErrorKindText(int32_t error) {
    switch (DatacompErrorKind(error)) {
        case DatacompReadError: return "read error\n";
        case DatacompMemoryError: return "out of memory\n";
        case DatacompBrokenData: return "file broken\n";
        default: return nullptr;
    }
}

// Relies on the ids being ordered by men count, so the largest id found also gives the most men:
// id 36, kppkp, gives 5.
int32_t MenOfId(int32_t id) {
    if (id >= 146) return 6;
    if (id >= 36) return 5;
    if (id >= 6) return 4;
    if (id >= 1) return 3;
    return 0;
}

}  // namespace

int32_t RegisterTableFile(const char* directory, int32_t id, int32_t side) {
    if (!ValidId(id) || side < 0 || side > 1) return 0;
    TablebaseDescriptor& table = tablebaseDescriptors[id];
    const int32_t s = FileSide(table, side);
    if (table.path[s] != nullptr) return 1;
    if (std::strlen(directory) > MaxDirectoryLength) return 0;

    char fileName[FileNameSize];
    BuildFileName(fileName, directory, table, s, NameForm::Plain);
    // Widened before the multiplication: 3000000000 two-byte values take 6000000000 bytes, more
    // than 32 bits can hold.
    const uint64_t expectedBytes = static_cast<uint64_t>(table.size[s]) * ValueBytes(table);
    DecodeInfo* info = nullptr;
    uint64_t size = 0;
    FILE* file = OpenTableFile(fileName);
    if (file != nullptr) {
        uint64_t length = 0;
        if (!TableFileLength(file, &length)) TablebaseFatal("*** Seek in %s failed\n", fileName);
        // Two-byte files are checked as well: a short one would hand out
        // whatever an earlier block left in the cache slot.
        if (table.size[s] != 0 && length != expectedBytes) TablebaseFatal("*** %s corrupted\n", fileName);
        size = length / ValueBytes(table);
    } else {
        // Compressed files are tried only when the plain one does not open; fileName keeps the
        // form that did, for the messages and the recorded path.
        for (NameForm form : {NameForm::DottedEmd, NameForm::UnderscoreEmd, NameForm::JoinedEmd}) {
            BuildFileName(fileName, directory, table, s, form);
            file = OpenTableFile(fileName);
            if (file != nullptr) break;
        }
        if (file == nullptr) return 0;
        ++compressedFileCount;
        const int32_t error = OpenCompressedFile(&info, file);
        if (error != 0) {
            std::printf("*** Unable to read %s - ", fileName);
            const char* kind = ErrorKindText(error);
            if (kind != nullptr) TablebaseFatal("%s", kind);
            TablebaseFatal("error %d\n", error);
        }
        if (info->blockSize != DatacompMaxBlockSize) {
            TablebaseFatal("*** %s: Unsupported block size %d\n", fileName, static_cast<int32_t>(info->blockSize));
        }
        // The blocks before the last count as full: with blocks of 1000 bytes, three blocks and
        // 100 bytes in the last make 2 * 1000 + 100 = 2100.
        const uint64_t bytes = static_cast<uint64_t>(info->blockSize) * (info->blockCount - 1) + info->lastBlockLength;
        if (table.size[s] != 0 && bytes != expectedBytes) TablebaseFatal("*** %s corrupted\n", fileName);
        size = bytes / ValueBytes(table);
    }
    // A size of 0 skips the length checks, and the file then sets it; ProbeValue refuses indices
    // from this size on.
    table.size[s] = static_cast<uint32_t>(size);
    std::fclose(file);
    if (!RegisterSignature(table)) TablebaseFatal("*** Unable to register %s\n", fileName);

    table.path[s] = CopyText(fileName);
    // The trailing parentheses set the bucket pointers to null; without them their values would be
    // indeterminate.
    table.buckets[s] = new (std::nothrow) CacheSlot*[CacheBucketCount]();
    if (table.buckets[s] == nullptr) {
        TablebaseFatal("*** Cannot allocate %d bytes of memory\n",
                       static_cast<int32_t>(CacheBucketCount * sizeof(CacheSlot*)));
    }
    // Stays null for a plain file; otherwise the descriptor holds it until UnregisterTablebases.
    table.decodeInfo[s] = info;
    table.file[s] = nullptr;
    return 1;
}

int32_t InitTablebases(const char* pathList) {
    CloseTablebaseFiles();
    BuildEnumerationTables();
    BuildSignatureTree();

    int32_t largestId = 0;
    char directory[MaxDirectoryLength + 1];
    const char* element = pathList != nullptr ? pathList : "";
    for (;;) {
        const size_t length = std::strcspn(element, ",;");
        if (length <= MaxDirectoryLength) {
            std::memcpy(directory, element, length);
            directory[length] = '\0';
            for (int32_t id = 1; id <= TablebaseCount; ++id) {
                if (RegisterTableFile(directory, id, 0) == 1 && id > largestId) largestId = id;
                if ((tablebaseDescriptors[id].flags & BothSidesOneFile) == 0 &&
                    RegisterTableFile(directory, id, 1) == 1 && id > largestId) {
                    largestId = id;
                }
            }
        }
        if (element[length] == '\0') break;
        element += length + 1;
    }

    // Allocated once and kept, even by UnregisterTablebases, so a later call with compressed files
    // reuses it.
    if (compressedFileCount != 0 && decodeState == nullptr) {
        const int32_t error = AllocDecodeState(&decodeState);
        if (error != 0) TablebaseFatal("*** Cannot allocate decode block: error code %d\n", error);
    }
    return MenOfId(largestId);
}

bool IsTableRegistered(int32_t id, int32_t side) {
    if (!ValidId(id) || side < 0 || side > 1) return false;
    const TablebaseDescriptor& table = tablebaseDescriptors[id];
    return table.path[FileSide(table, side)] != nullptr;
}

// Uses the side to move, not FileSide: a table with one file still has an entry for each side, and
// registration is not required.
IndexFunction IndexFunctionOf(int32_t id, int32_t side) {
    if (!ValidId(id) || side < 0 || side > 1) return nullptr;
    return tablebaseDescriptors[id].indexFunction[side];
}

// The loop variable is a reference so that the null reaches the descriptor; a second call then
// closes nothing twice. Registrations stay.
void CloseTablebaseFiles() {
    for (int32_t id = 1; id <= TablebaseCount; ++id) {
        for (FILE*& file : tablebaseDescriptors[id].file) {
            if (file != nullptr) std::fclose(file);
            file = nullptr;
        }
    }
}

// Expects a side already mapped by FileSide. With path null, ProbeValue answers NoValue, while
// buckets and decode information stay until UnregisterTablebases.
void DisableTableSide(int32_t id, int32_t fileSide) {
    if (!ValidId(id) || fileSide < 0 || fileSide > 1) return;
    TablebaseDescriptor& table = tablebaseDescriptors[id];
    if (table.file[fileSide] != nullptr) std::fclose(table.file[fileSide]);
    table.file[fileSide] = nullptr;
    delete[] table.path[fileSide];
    table.path[fileSide] = nullptr;
}

void UnregisterTablebases() {
    CloseTablebaseFiles();
    for (int32_t id = 1; id <= TablebaseCount; ++id) {
        TablebaseDescriptor& table = tablebaseDescriptors[id];
        for (int32_t side = 0; side < 2; ++side) {
            delete[] table.path[side];
            table.path[side] = nullptr;
            delete[] table.buckets[side];
            table.buckets[side] = nullptr;
            FreeDecodeInfo(table.decodeInfo[side]);
            table.decodeInfo[side] = nullptr;
        }
    }
    ClearSignatureTree();
    compressedFileCount = 0;
}
