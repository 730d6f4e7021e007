#pragma once
// The small texture archives of the logo and title scenes, read whole when
// the scene starts: each member becomes a texture, bound to the one-part
// sprite group of the same index. A missing archive leaves its groups blank.
// The data generator writes the archives from the member tables below.

#include <cstdint>
#include <span>
#include <string_view>

namespace kwal {

struct ArchiveMember {
  std::string_view name;
  std::uint32_t width;
  std::uint32_t height;
};

inline constexpr const char* kLogoArchivePath = ".//fs2//spr_logo.zip";
inline constexpr const char* kTitleExtrasArchivePath = ".//fs2//spr_titleextras.zip";
inline constexpr const char* kMenuExtrasArchivePath = ".//fs2//spr_menuextras.zip";

inline constexpr ArchiveMember kLogoArchiveMembers[] = {{"rima.dds", 512, 256}, {"rimaolu.dds", 512, 256}};

inline constexpr ArchiveMember kTitleExtrasMembers[] = {
    {"titlecorp.dds", 512, 32}, {"fnt_apos.dds", 8, 32}, {"fnt_double.dds", 8, 32}};

// clang-format off
inline constexpr ArchiveMember kMenuExtrasMembers[] = {
    {"menuexit_e.dds", 128, 64}, {"menuexit_g.dds", 128, 64}, {"menuexit_f.dds", 128, 64},
    {"menuexit_s.dds", 128, 64}, {"menuexit_i.dds", 128, 64},
    {"save.dds", 256, 32}, {"save_g.dds", 256, 32}, {"save_f.dds", 256, 32}, {"save_s.dds", 256, 32},
    {"save_i.dds", 256, 32}, {"save_j.dds", 256, 32},
    {"load.dds", 512, 32}, {"load_g.dds", 512, 32}, {"load_f.dds", 512, 32}, {"load_s.dds", 512, 32},
    {"load_i.dds", 512, 32}, {"load_j.dds", 512, 32},
    {"saving.dds", 256, 32}, {"saving_g.dds", 256, 32}, {"saving_f.dds", 256, 32}, {"saving_s.dds", 256, 32},
    {"saving_i.dds", 256, 32},
    {"titlecorp.dds", 512, 32},
    {"noexist_e.dds", 512, 64}, {"noexist_g.dds", 512, 64}, {"noexist_f.dds", 512, 64},
    {"noexist_s.dds", 512, 64}, {"noexist_i.dds", 512, 64}, {"noexist_j.dds", 512, 64},
    {"crosshair_e.dds", 512, 32}, {"crosshair_g.dds", 512, 32}, {"crosshair_f.dds", 512, 32},
    {"crosshair_s.dds", 512, 32}, {"crosshair_i.dds", 512, 32}, {"crosshair_j.dds", 512, 32},
    {"end.dds", 256, 64}, {"end_g.dds", 256, 64}, {"end_f.dds", 256, 64}, {"end_s.dds", 256, 64},
    {"end_i.dds", 256, 64},
};
// clang-format on

inline constexpr int kTitleExtrasGroupCount = 3;
inline constexpr int kMenuExtrasGroupCount = 40;
static_assert(std::size(kMenuExtrasMembers) == kMenuExtrasGroupCount);

// `LoadLogoArchive`: textures 0 and 1 into the two logo sprite definitions
// (the build's region shows texture 0). `ReleaseLogoTextures`: gives them
// back and unbinds the definitions.
void LoadLogoArchive();
void ReleaseLogoTextures();

// `LoadTitleExtrasArchive`, `LoadMenuExtrasArchive`: every member into its
// group. The textures stay for the rest of the run.
void LoadTitleExtrasArchive();
void LoadMenuExtrasArchive();

// `PutEditionSprite`: the closing "end" picture of the menu extras,
// centred at the top at (320, 200) (group 35 in this build).
void PutEditionSprite();
// `PutJimakuGlyph62`, `PutJimakuGlyph63`: the apostrophe and the double
// quotation mark of the title extras, top centre at (x, y).
void PutJimakuGlyph62(float x, float y);
void PutJimakuGlyph63(float x, float y);

}  // namespace kwal
