#include "view/Artwork.h"

#include <QResource>

#ifdef BREVANT_ARTWORK_FILE
// The artwork is one resource file of Qt's, made by rcc at build time and built in by the
// assembler. On ELF systems it lies in a section the linker puts in a segment of its own, after
// the program's data (.lrodata): the system then maps its pages only when they are read (the
// banner when the splash paints, a size of the icon when a window shows it) and never because
// the program read something near them. Registering it reads its first and its last page
// (the header, and the table of names that rcc writes after the pictures).
#if defined(__ELF__)
#define BREVANT_ARTWORK_SECTION ".pushsection .lrodata,\"a\"\n"
#define BREVANT_ARTWORK_SECTION_END ".popsection\n"
#else
// COFF's assembler has no section stack: the code goes on in .text.
#define BREVANT_ARTWORK_SECTION ".section .rdata,\"dr\"\n"
#define BREVANT_ARTWORK_SECTION_END ".text\n"
#endif
__asm__(BREVANT_ARTWORK_SECTION ".balign 16\n"
                                "brevant_artwork:\n"
                                ".incbin \"" BREVANT_ARTWORK_FILE "\"\n" BREVANT_ARTWORK_SECTION_END);
extern "C" const unsigned char brevant_artwork[];
#endif

namespace brevant {

void loadArtwork()
{
#ifdef BREVANT_ARTWORK_FILE
    [[maybe_unused]] static const bool loaded = QResource::registerResource(brevant_artwork);
    Q_ASSERT(loaded);
#endif
    // Elsewhere rcc's own code built the artwork in and registered it when the program started.
}

} // namespace brevant
