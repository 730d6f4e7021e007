/*
 * Builds the demo data's model-bank and body archives in memory and writes them as two AFS files.
 * Models, textures, actors and figures are gathered per bank or per body, turned into file images
 * and put into zips at the offsets where lookups expect them. Each zip then goes into a vector at
 * the position its archive number names, and the vector becomes the AFS. Failure travels upward as
 * an empty vector or an empty optional, so the AFS files are written only after both sets have
 * been built completely. The model group table must be initialised before bank numbers are looked
 * up, which the bank builder does first.
 */
#include "model_archives.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "actor_file_writer.h"
#include "afs_writer.h"
#include "app/models/body_table.h"
#include "app/models/model_groups.h"
#include "area_models.h"
#include "background_models.h"
#include "backpack_item_models.h"
#include "bonus_item_models.h"
#include "boss1_models.h"
#include "boss2_models.h"
#include "boss3_models.h"
#include "boss5_figure.h"
#include "boss5_models.h"
#include "box_figure.h"
#include "cloth_models.h"
#include "creature_figures.h"
#include "creature_models.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "dna_item_models.h"
#include "effect_models.h"
#include "enemy_item_models.h"
#include "enemy_texture_sets.h"
#include "letter_models.h"
#include "parted_figure.h"
#include "player_item_models.h"
#include "prop_models.h"
#include "render3d/actor_build.h"
#include "render3d/model_lifetime.h"
#include "render3d/object_image_writer.h"
#include "scrolling_skin.h"
#include "texture_pictures.h"
#include "zip_writer.h"

namespace kwal::datagen {

namespace {

// Members placed at their locators' local-header offsets (the locator
// names the offset plus 4).
class PlacedZip {
 public:
  explicit PlacedZip(uint32_t spacing) : spacing_(spacing) {}
  // Places a member at index times spacing: with a spacing of 0x10000, index 3 starts at 0x30000.
  // The index must not be negative, since the cast to unsigned would turn it into a huge offset;
  // PlaceBankMembers checks this before calling.
  bool Add(int32_t index, const std::string& name, const std::vector<uint8_t>& data) {
    // The 256 bytes kept back cover the zip's local header (30 bytes) and the member's name, which
    // share the slot with the data. At a spacing of 0x10000 the largest member is therefore 65280
    // bytes.
    if (data.empty() || data.size() + 256 > spacing_) return false;
    ZipMemberOptions options;
    // Stored, so the bytes in the archive are as many as the size checked above; the check would
    // not describe a compressed member.
    options.method = ZipMethod::kStored;
    options.local_header_offset = static_cast<uint32_t>(index) * spacing_;
    return writer_.Add(name, data, options).has_value();
  }
  std::vector<uint8_t> Finish() const { return writer_.Finish(); }

 private:
  // The distance in bytes between the starts of two neighbouring slots, and so also the limit on a
  // member's size.
  uint32_t spacing_;
  ZipWriter writer_;
};

// A body's texture archive: entry i's member at the local-header offset its
// locator names (the locator names the offset plus 4), each clear of the
// next; nothing when one would overrun it.
std::optional<std::vector<uint8_t>> BodyTextureZip(int32_t body,
                                                   const std::vector<std::vector<uint8_t>>& pictures) {
  const auto offset_of = [&](size_t entry) {
    const std::string locator = BodyTextureLocator(body, static_cast<int32_t>(entry));
    // Drops the locator's first character, reads the rest as hexadecimal and steps back 4 bytes:
    // digits 1004 give the header offset 0x1000. A locator without hexadecimal digits makes stoul
    // throw.
    return static_cast<uint32_t>(std::stoul(locator.substr(1), nullptr, 16)) - 4;
  };
  ZipWriter writer;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = std::string(BodyName(body)) + "_" + std::to_string(i) + ".dds";
    constexpr size_t kLocalHeader = 30;
    // A member takes its header, its name and its data. One at 0x1000 with a 12-byte name and 2048
    // bytes of data ends at 0x182A, so the next may start there at the earliest. The last member
    // has no successor and is not bounded here.
    if (pictures[i].empty() ||
        (i + 1 < pictures.size() &&
         offset_of(i) + kLocalHeader + name.size() + pictures[i].size() > offset_of(i + 1))) {
      std::fprintf(stderr, "datagen: body texture %s does not fit before the next\n", name.c_str());
      return std::nullopt;
    }
    ZipMemberOptions options;
    options.method = ZipMethod::kStored;
    options.local_header_offset = offset_of(i);
    if (!writer.Add(name, pictures[i], options)) return std::nullopt;
  }
  return writer.Finish();
}

// Uses the writer's default options, with no fixed offset, because a lone member has no neighbours
// to keep clear of.
std::vector<uint8_t> OneMemberZip(const std::string& name, const std::vector<uint8_t>& data) {
  ZipWriter writer;
  writer.Add(name, data);
  return writer.Finish();
}

std::optional<std::vector<uint8_t>> CommonTexture() {
  return WriteDds(CheckerPicture(64, 64, 16, 0xFF8A8070, 0xFF5A5048), platform::D3DFMT_DXT1);
}

// Pairs a model with its id in the numbering that runs across the banks; ModelBankFiles subtracts
// the bank's first id to get the slot.
struct DemoModel {
  int32_t id;
  ModelSource source;
};

// The common bank's models; all but the letters take the bank's one texture.
std::vector<DemoModel> CommonModels() {
  // The name must be that of the bank's first texture, as the matching picture is stored at index
  // 0.
  const std::string texture = BankTextureName(kCommonModelBank, FirstTextureOfGroup(kCommonModelBank));
  std::vector<DemoModel> models = {
      {kDemoBoxModel, BoxModel("box", {-5, 0, -5}, {5, 10, 5}, texture)},
      {kDemoFloorModel, FloorModel("floor", 200, 10, texture)},
      {kDemoWallModel, WallModel("wall", 100, 40, 4, texture)},
      {kDemoSideWallModel, SideWallModel(texture)},
      {kDemoCeilingModel, CeilingModel(texture)},
      {kDemoSlotMarkerModel, BoxModel("slot_marker", {-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, texture)},
  };
  // The letters go untextured, in their material's colour: the bank's
  // checker would stipple their thin strokes past reading.
  for (BankModel& letter : LetterModels("")) models.push_back({letter.index, std::move(letter.source)});
  return models;
}

std::optional<std::vector<uint8_t>> BlobShadowTexture() {
  // DXT5 keeps a graded alpha value for each texel, whereas the DXT1 used for the checkers has one
  // bit at most.
  return WriteDds(DiskPicture(64, 64, 0xFF000000), platform::D3DFMT_DXT5);
}

// Holds just the blob shadow; the game bank's other models are added by ModelBankFiles from the
// item list, the texture sets and the sky and effect sources.
std::vector<DemoModel> GameModels() {
  const std::string texture = BankTextureName(kGameModelBank, FirstTextureOfGroup(kGameModelBank));
  return {{kDemoBlobShadowModel, FloorModel("blob_shadow", 5, 1, texture)}};
}

// The enemies' dull cloth colours, one per body; the fat zombies and the
// long-armed one are rusty and violet, to stand apart from the plain ones.
uint32_t BodyTint(int32_t body) {
  if (body == 28 || body == 29) return 0x583010;
  if (body == 30) return 0x381858;
  // Multiplying and wrapping scatters neighbouring bodies over different colours while keeping
  // them dark: red and blue stay below 64, green below 48. Body 10 gives 50, 14 and 38, that is
  // 0x320E26.
  return static_cast<uint32_t>((body * 37) % 64) << 16 | static_cast<uint32_t>((body * 11) % 48) << 8 |
         static_cast<uint32_t>((body * 23) % 64);
}

// The story characters (model sets 49 to 59 and 79 to 81, the menu figures
// among them) wear strong colours of their own, so that they stand apart
// from the enemies' dull ones: a cloth colour added per character.
uint32_t StoryCharacterTint(int32_t body) {
  static constexpr uint32_t kTints[] = {0xC02010, 0xA01060, 0x1040C0, 0x10A040, 0xC0A010, 0x8020C0};
  // The colours repeat every six bodies: 49, 55 and 79 all leave remainder 1 and take 0xA01060.
  return kTints[static_cast<size_t>(body) % std::size(kTints)];
}

bool IsStoryCharacterBody(int32_t body) { return (body >= 49 && body <= 59) || (body >= 79 && body <= 81); }

// The one place that chooses between the two palettes; BodyFiles passes the result on to the
// body's texture builder.
uint32_t FigureTint(int32_t body) {
  return IsStoryCharacterBody(body) ? StoryCharacterTint(body) : BodyTint(body);
}

}  // namespace

// The one texture of a bank that holds enemy items: a dull metal checker.
std::optional<std::vector<uint8_t>> ItemBankTexture(int32_t group) {
  // The shade runs from 0x60 to 0xBF, so the subtractions of 0x10 and 0x20 below cannot go under
  // zero. Group 5 gives 145 % 96 = 49, hence shade 0x91 and the colour 0xFF918171.
  const auto shade = static_cast<uint32_t>(0x60 + (group * 29) % 0x60);
  return WriteDds(
      CheckerPicture(32, 32, 4, 0xFF000000 | shade << 16 | (shade - 0x10) << 8 | (shade - 0x20), 0xFF302820),
      platform::D3DFMT_DXT1);
}

// A member outside its bank's slots would be written at index x spacing: a
// model id from another bank once gave a negative index and an archive of
// several gigabytes, so such a member stops the build with its name.
std::optional<std::vector<uint8_t>> PlaceBankMembers(std::vector<PlacedMember>& members, int32_t slot_count) {
  // Sorting brings equal indices together, so comparing each member with the one before it finds
  // every duplicate. The sort is stable, so two clashing members are reported in the order they
  // were added.
  std::stable_sort(members.begin(), members.end(),
                   [](const PlacedMember& a, const PlacedMember& b) { return a.index < b.index; });
  PlacedZip zip(kMemberSpacing);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PlacedMember& member = members[i];
    if (member.index < 0 || member.index >= slot_count) {
      std::fprintf(stderr, "datagen: bank member %s at index %d is outside the bank's %d slots\n",
                   member.name.c_str(), member.index, slot_count);
      return std::nullopt;
    }
    if (i > 0 && member.index == members[i - 1].index) {
      std::fprintf(stderr, "datagen: bank members %s and %s share index %d\n", members[i - 1].name.c_str(),
                   member.name.c_str(), member.index);
      return std::nullopt;
    }
    if (!zip.Add(member.index, member.name, member.data)) {
      std::fprintf(stderr, "datagen: bank member %s does not fit its slot\n", member.name.c_str());
      return std::nullopt;
    }
  }
  // An empty member list is no error: the loop does nothing and an archive without members comes
  // back.
  return zip.Finish();
}

// Returns one file per archive number, or an empty vector on failure. Each bank collects its
// textures and models from all the sources before PlaceBankMembers sorts and checks them, so the
// sources may add in whatever order they like, but no two may claim the same index.
std::vector<std::vector<uint8_t>> ModelBankFiles() {
  InitModelGroupTable();
  // Archive numbers index this vector directly, so they must stay below 240. Numbers that no bank
  // claims keep an empty entry.
  std::vector<std::vector<uint8_t>> files(240);
  std::vector<EnemyItemModel> items = EnemyItemModels();
  for (EnemyItemModel& creature : CreatureModels()) items.push_back(std::move(creature));
  for (EnemyItemModel& prop : PropModels()) items.push_back(std::move(prop));
  for (EnemyItemModel& cloth : ClothModels()) items.push_back(std::move(cloth));
  for (EnemyItemModel& worn : Boss1Models()) items.push_back(std::move(worn));
  for (EnemyItemModel& part : Boss2Models()) items.push_back(std::move(part));
  for (EnemyItemModel& part : Boss3Models()) items.push_back(std::move(part));
  for (EnemyItemModel& part : Boss5Models()) items.push_back(std::move(part));
  for (EnemyItemModel& light : Boss5LightModels()) items.push_back(std::move(light));
  for (EnemyItemModel& bonus : BonusItemModels()) items.push_back(std::move(bonus));
  for (EnemyItemModel& carried : PlayerItemModels()) items.push_back(std::move(carried));
  for (EnemyItemModel& dna : DnaItemModels()) items.push_back(std::move(dna));
  for (EnemyItemModel& worn : BackpackItemModels()) items.push_back(std::move(worn));
  const int32_t name_bank = ModelBankOf(kDemoFirstNameKeyModel);
  // Here the key's index is used as a full model id, from which the loop below works out bank and
  // slot. The sky, effect, area and texture-set models use the same field as the slot itself.
  for (BankModel& key : NameEntryKeyModels(BankTextureName(name_bank, FirstTextureOfGroup(name_bank)))) {
    items.push_back({key.index, std::move(key.source)});
  }
  for (int32_t group = 1; group <= kModelGroupCount; ++group) {
    // The members of each archive, placed in ascending order at the end.
    std::vector<PlacedMember> textures;
    std::vector<PlacedMember> models;
    // Set once the bank's shared item texture has been added, so that a bank with many items gets
    // it a single time.
    bool textured = false;
    // A bank of effect textures keeps them: its items take its first one,
    // their own picture where no effect texture holds that place. The game
    // bank's first place is the blob shadow's.
    bool first_taken = group == kGameModelBank;
    for (const BankTextureFile& texture : EffectBankTextures(group)) first_taken |= texture.index == 0;
    for (const EnemyItemModel& item : items) {
      if (ModelBankOf(item.id) != group) continue;
      if (!textured && !first_taken) {
        const std::optional<std::vector<uint8_t>> texture =
            IsPropModelBank(group) ? PropBankTexture(group) : ItemBankTexture(group);
        if (!texture) return {};
        textures.push_back({0, GetModelGroupRow(group).name + std::string("_00.dds"), *texture});
        textured = true;
      }
      // Turns the id into a slot: if the bank's first model were 400, model 403 would go to slot
      // 3.
      const int32_t index = item.id - FirstModelOfGroup(group);
      models.push_back({index, item.source.name + ".ldmk", WriteModelSourceImage(item.source)});
    }
    // The game bank starts with its first place marked as taken, so its items add no texture and
    // the shadow's picture goes to index 0 here.
    if (group == kGameModelBank && !textured) {
      const std::optional<std::vector<uint8_t>> texture = BlobShadowTexture();
      if (!texture) return {};
      textures.push_back({0, "game_00.dds", *texture});
      textured = true;
    }
    // These two banks have fixed models of their own. The common bank's texture claims index 0, so
    // no entry of the item list may belong to that bank: its texture would claim the same place
    // and PlaceBankMembers would refuse both.
    if (group == kCommonModelBank || group == kGameModelBank) {
      const bool common = group == kCommonModelBank;
      if (common) {
        const std::optional<std::vector<uint8_t>> texture = CommonTexture();
        if (!texture) return {};
        textures.push_back({0, "common_00.dds", *texture});
      }
      for (const DemoModel& model : common ? CommonModels() : GameModels()) {
        const int32_t index = model.id - FirstModelOfGroup(group);
        models.push_back({index, model.source.name + ".ldmk", WriteModelSourceImage(model.source)});
      }
    }
    for (BankTextureFile& texture : EffectBankTextures(group)) {
      textures.push_back({texture.index, texture.name, std::move(texture.dds)});
    }
    for (BankTextureFile& texture : Boss5LightBankTextures(group)) {
      textures.push_back({texture.index, texture.name, std::move(texture.dds)});
    }
    if (group == kGameModelBank) {
      std::vector<BankTextureFile> skins = TextureSetTextures();
      if (skins.empty()) return {};
      for (BankTextureFile& texture : skins)
        textures.push_back({texture.index, texture.name, std::move(texture.dds)});
      for (BankModel& model : TextureSetModels()) {
        models.push_back({model.index, model.source.name + ".ldmk", WriteModelSourceImage(model.source)});
      }
    }
    if (IsAreaBank(group)) {
      std::vector<BankModel> place = AreaBankModels(group);
      std::vector<BankTextureFile> pictures = AreaBankTextures(group);
      // An area bank must supply both models and pictures; if either is missing the whole build
      // stops.
      if (place.empty() || pictures.empty()) {
        return {};
      }
      for (BankModel& model : place) {
        models.push_back({model.index, model.source.name + ".ldmk", WriteModelSourceImage(model.source)});
      }
      for (BankTextureFile& texture : pictures) {
        textures.push_back({texture.index, texture.name, std::move(texture.dds)});
      }
    }
    for (BankModel& model : SkyBankModels(group)) {
      models.push_back({model.index, model.source.name + ".ldmk", WriteModelSourceImage(model.source)});
    }
    for (const BankModel& model : EffectBankModels(group)) {
      models.push_back({model.index, model.source.name + ".ldmk", WriteModelSourceImage(model.source)});
    }
    // The slot count includes both ends: textures 40 to 47 make 8 slots, with indices 0 to 7.
    const std::optional<std::vector<uint8_t>> texture_zip =
        PlaceBankMembers(textures, LastTextureOfGroup(group) - FirstTextureOfGroup(group) + 1);
    const std::optional<std::vector<uint8_t>> model_zip =
        PlaceBankMembers(models, LastModelOfGroup(group) - FirstModelOfGroup(group) + 1);
    if (!texture_zip || !model_zip) return {};
    files[static_cast<size_t>(GroupTextureArchiveFile(group))] = *texture_zip;
    files[static_cast<size_t>(GroupModelArchiveFile(group))] = *model_zip;
  }
  return files;
}

// Builds three archives per body (object, actor and textures) and then the common texture sets. As
// with the banks, an empty vector means failure.
std::vector<std::vector<uint8_t>> BodyFiles() {
  std::vector<std::vector<uint8_t>> files(kK3DFileCount);
  for (int32_t body = 0; body < kBodyCount; ++body) {
    const FigureBuild build = BodyBellyBuild(body);
    const std::vector<FigureBone> bones = BodyBones(body);
    const bool parted = HasPartedFigure(body);
    // The actor and the figure below are made from the same build and bones and by the same choice
    // of parted or box, so that the two files agree on the skeleton.
    Kz3DActor* actor =
        parted ? BuildPartedFigureActor(body, build, bones) : BuildBoxFigureActor(build, bones);
    const std::vector<uint8_t> actor_image = WriteActorImage(actor);
    // The image is a separate copy, so the actor is freed before the check and the early return
    // leaks nothing.
    Kz3DActorFree(actor);
    if (actor_image.empty()) return {};
    // The figure's textures are the last three of the body's set.
    const int32_t first_figure_texture = BodyTextureCount(body) - kFigureTextureCount;
    std::vector<std::string> names;
    for (int32_t i = 0; i < kFigureTextureCount; ++i)
      names.push_back(BodyTextureName(body, first_figure_texture + i));
    // The textures before the figure's own belong to the light strips or the scrolling layers.
    // With a set of 5 and 3 figure textures, entries 0 and 1 are these and 2 to 4 the figure's.
    std::vector<std::string> strip_names;
    for (int32_t i = 0; i < first_figure_texture; ++i) strip_names.push_back(BodyTextureName(body, i));
    Kz3DNode* figure =
        parted ? BuildPartedFigure(body, names, build, bones) : BuildBoxFigure(names, build, bones);
    // Extra parts are attached before the figure is written, or its image would lack them. Each
    // failing branch releases the figure itself, since the release further down is not reached.
    if (figure != nullptr && body == kBoss5Body && !AddBoss5LightStrips(figure, strip_names)) {
      Kz3DNodeRelease(figure);
      return {};
    }
    // The two names are read with bounds checks, so a body with a scrolling skin needs at least
    // two textures ahead of the figure's; with fewer, at() throws.
    if (figure != nullptr && HasScrollingSkin(body) &&
        !AddScrollingSkinLayers(figure, strip_names.at(0), strip_names.at(1))) {
      Kz3DNodeRelease(figure);
      return {};
    }
    const std::vector<uint8_t> object_image = WriteObjectImage(figure);
    Kz3DNodeRelease(figure);
    if (object_image.empty()) return {};
    const std::string name = BodyName(body);
    files[static_cast<size_t>(BodyObjectArchiveFile(body))] = OneMemberZip(name + ".k3k", object_image);
    files[static_cast<size_t>(BodyActorArchiveFile(body))] = OneMemberZip(name + ".kak", actor_image);
    // The strip or skin pictures come first and the figure's follow, in the same order as the
    // names above. A picture's position decides its offset and member name, so swapping them would
    // put the wrong picture on a part.
    std::vector<std::vector<uint8_t>> pictures = body == kBoss5Body          ? Boss5StripTextureFiles()
                                                 : HasScrollingSkin(body) ? ScrollingSkinTextureFiles()
                                                                          : std::vector<std::vector<uint8_t>>{};
    for (std::vector<uint8_t>& picture : BodyTextureFiles(body, FigureTint(body)))
      pictures.push_back(std::move(picture));
    const std::optional<std::vector<uint8_t>> textures = BodyTextureZip(body, pictures);
    // The count must equal the body's table entry, because the names and the first figure texture
    // were worked out from it.
    if (!textures || pictures.size() != static_cast<size_t>(BodyTextureCount(body))) return {};
    files[static_cast<size_t>(BodyTextureArchiveFile(body))] = *textures;
  }
  // The common sets: five textures each, one colour per variant.
  for (int32_t set = kFirstCommonTextureSet; set < kFirstCommonTextureSet + kCommonTextureSetCount; ++set) {
    PlacedZip textures(kBodyTextureSpacing);
    // Each set is 0x10 lighter than the one before: the third has shade 0x60. Within a set the
    // textures differ only in name and slot.
    const auto shade = static_cast<uint32_t>(0x40 + 0x10 * (set - kFirstCommonTextureSet));
    for (int32_t i = 0; i < kCommonTextureSetSize; ++i) {
      const std::optional<std::vector<uint8_t>> dds =
          WriteDds(CheckerPicture(32, 32, 8, 0xFF000000 | shade << 16 | shade << 8 | shade, 0xFF202020),
                   platform::D3DFMT_DXT1);
      if (!dds || !textures.Add(i, "common_" + std::to_string(i) + ".dds", *dds)) return {};
    }
    files[static_cast<size_t>(CommonTextureSetFile(set))] = textures.Finish();
  }
  return files;
}

// Builds everything before writing, so a failed build leaves both files untouched. A failed write
// of the first file skips the second, but a failure of the second leaves the first already
// written.
bool WriteModelArchives(const DataFolder& data) {
  const std::vector<std::vector<uint8_t>> banks = ModelBankFiles();
  const std::vector<std::vector<uint8_t>> bodies = BodyFiles();
  if (banks.empty() || bodies.empty()) return false;
  return data.Write("FS\\MDL.AFS", WriteAfsArchive(banks)) &&
         data.Write("FS\\K3D.AFS", WriteAfsArchive(bodies));
}

}  // namespace kwal::datagen
