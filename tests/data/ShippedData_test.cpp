// The data folder the build assembles holds everything its shipped files name: the pictures, sounds,
// curve sets, inis and fonts named by every ini, texture description and level file (a frame folder:
// each of its frames), the files of the audio lists, and the curve folders and included sections the
// inis name; every sound name an ini or level file gives is a sound of the sound list, every font a
// style of the font list, every effect a section of the effects inis; every text key, numbered ones
// for each level of their campaign, has a text in every language of the tables; each level has its start
// picture and message and its vignette with the three pictures painted from it, each cut-scene a
// level names its stages; a level folder's files are named by that level's own files alone.
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/files/CurveSet.h"
#include "engine/files/Ini.h"
#include "engine/files/SpreadsheetXml.h"
#include "engine/files/StringManager.h"
#include "engine/files/Xml.h"
#include "engine/platform/ContentPath.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shipped_data {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
const char* const kLevelFolders[] = {"levels", "ce/levels"};
const char* const kSoundList = "config/audio/sounds.ini";
const char* const kFontList = "config/fonts.ini";
const char* const kEffectsFolder = "config/game/effects/";
const char* const kCutscenes = "cutscenes/cutscenes.ini";
const char* const kStartPanel = "config/game/interface/panel_start.ini";
const char* const kStartMessage = "levels/%02d/start_message.ini";

// A name a shipped file gives, and where: "<file> [<section>] <key>" or "<file> line <n> <attribute>".
struct sNamed
{
    std::string name;
    std::string where;
};

std::string text(const RBS::String& value) { return value.toUtf8(); }

// The data folder's files whose names end in one of the endings, relative to it and sorted.
std::vector<std::string> dataFiles(std::initializer_list<const char*> endings)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kData))
    {
        const std::string name = entry.path().lexically_relative(kData).generic_string();
        if (entry.is_regular_file() &&
            std::any_of(endings.begin(), endings.end(), [&](const char* ending) { return name.ends_with(ending); }))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The level numbers of the campaign: its level folders that hold a level file.
std::vector<unsigned> levelNumbers(unsigned campaign)
{
    std::vector<unsigned> numbers;
    const fs::path folder = kData / kLevelFolders[campaign];
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            if (name.size() == 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                std::isdigit(static_cast<unsigned char>(name[1])) && fs::is_regular_file(entry.path() / "level.xml"))
                numbers.push_back(unsigned(std::stoul(name)));
        }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::unique_ptr<cIni> readIni(const std::string& file)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(file), false);
    const std::string bytes = test::readFile((kData / file).string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

std::vector<std::string> sectionsOf(const iIni& ini)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    std::vector<std::string> out;
    for (const RBS::String& section : sections)
        out.push_back(text(section));
    return out;
}

std::vector<std::string> keysOf(const iIni& ini, const std::string& section)
{
    std::list<RBS::String> keys;
    ini.getKeys(RBS::String::fromUtf8(section), keys);
    std::vector<std::string> out;
    for (const RBS::String& key : keys)
        out.push_back(text(key));
    return out;
}

std::string valueOf(const iIni& ini, const std::string& section, const std::string& key)
{
    return text(ini.getValue(RBS::String::fromUtf8(section), RBS::String::fromUtf8(key)));
}

// The text without blanks and tabs at either end.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The parts of a list value, trimmed; empty parts dropped.
std::vector<std::string> parts(const std::string& value, const char* separators = ",;")
{
    std::vector<std::string> out;
    std::string part;
    for (const char c : value + separators[0])
    {
        if (std::string(separators).find(c) == std::string::npos)
        {
            part += c;
            continue;
        }
        if (const std::string text = trimmed(part); !text.empty())
            out.push_back(text);
        part.clear();
    }
    return out;
}

bool consistsOf(const std::string& token, const char* characters)
{
    return !token.empty() && token.find_first_not_of(characters) == std::string::npos;
}

// A data file's path: folders and a name with one of the endings the data folder holds.
bool isFileName(const std::string& token)
{
    static const char* const kEndings[] = {".png", ".jpg",   ".jpeg", ".pvr", ".ogg",
                                           ".wav", ".curve", ".ini",  ".xml", ".rbf"};
    return consistsOf(token, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./-") &&
           std::any_of(std::begin(kEndings), std::end(kEndings), [&](const char* ending) {
               return token.size() > std::strlen(ending) && token.ends_with(ending);
           });
}

// A picture that names a folder of frames: a path without an ending.
bool isFrameFolder(const std::string& value)
{
    return consistsOf(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_/-") &&
           value.find('/') != std::string::npos;
}

// A sound's or an effect's name: capitals, digits and underscores.
bool isCapitalName(const std::string& value)
{
    return consistsOf(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") &&
           std::isupper(static_cast<unsigned char>(value[0]));
}

// A key that names a sound: "sound", "*_sound" ("appear_sound", "action_sound"), "sound_*"
// ("sound_pressed").
bool isSoundKey(const std::string& key)
{
    return key == "sound" || key.ends_with("_sound") || key.starts_with("sound_");
}

// Sections whose values are all sound names (but a trader's sound queue), files whose values are, a
// stage's timed sounds ([SOUND_<n>] "name"), and sound keys whose value is neither a number (a
// volume) nor a file (the ambient test sound). The sound list's names are written in capitals and
// looked up as written: a name in other letters is still a name, which the list lacks.
bool namesSounds(const std::string& file, const std::string& section, const std::string& key, const std::string& value)
{
    if ((section == "SOUND" && key != "queue_channel") || file.ends_with("task_sounds.ini"))
        return true;
    if (section.starts_with("SOUND_") && consistsOf(section.substr(6), "0123456789"))
        return key == "name";
    return isSoundKey(key) && !value.empty() && !consistsOf(value, "0123456789.-") && !isFileName(value);
}

// Keys whose value is a string table key; an edit box's "text" is shown as it stands, a template
// key's value is markup.
bool namesText(const std::string& section, const std::string& key, const std::string& control)
{
    static const std::set<std::string> kTextKeys = {"string",      "ce_string",   "title",      "confirm",
                                                    "window_text", "hint_title",  "hint_text",  "hint_locked",
                                                    "text_title",  "text_locked", "text_earned"};
    if (section == "MESSAGES" || section == "STRINGS" || kTextKeys.count(key) > 0)
        return true;
    if (key == "text")
        return control != "edit_box";
    return key.starts_with("string_") && !key.starts_with("string_template_");
}

// Keys whose value is a folder (or a curve) of a curve set: "appear" of "appear.alpha".
bool namesCurves(const std::string& key)
{
    static const std::set<std::string> kKeys = {
        "folder",      "curve_start",      "curve_available",  "curve_blocking", "curve_resource",  "curve_goal",
        "build_shake", "build_change_old", "build_change_new", "ruin_shake",     "ruin_change_old", "ruin_change_new"};
    return kKeys.count(key) > 0 || key.ends_with("_folder") || key.starts_with("folder_") ||
           key.starts_with("curve_folder");
}

// A folder or curve of a curve set, and the sets its file names (none: it may be in any set).
struct sCurveName
{
    sNamed named;
    std::vector<std::string> sets;
};

// A section of an ini that a section includes ("ini" and "tag").
struct sInclude
{
    std::string file;
    std::string section;
    std::string where;
};

// What the shipped files name, gathered once.
struct sShippedNames
{
    std::vector<sNamed> files;
    std::vector<sNamed> sounds;
    std::vector<sNamed> fonts;
    std::vector<sNamed> effects;
    std::vector<sNamed> texts;
    std::vector<sCurveName> curves;
    // The sections that sections include.
    std::vector<sInclude> includes;
    // Names the test cannot fill in, with where they stand.
    std::vector<sNamed> unknownPatterns;

    void addFileNames(const std::string& value, const std::string& where)
    {
        for (const std::string& token : parts(value, ",; \t"))
            if (isFileName(token))
                files.push_back({token, where});
    }

    // A frame folder's pictures: "01.png" up to the animation's frame count.
    void addFrames(const std::string& folder, const std::string& frameCount, const std::string& where)
    {
        const unsigned count = frameCount.empty() ? 1 : toUnsigned(RBS::String::fromUtf8(frameCount));
        for (unsigned frame = 1; frame <= count; ++frame)
            files.push_back({folder + (frame < 10 ? "/0" : "/") + std::to_string(frame) + ".png", where});
    }

    // A text key; a numbered pattern ("%02d") once for each level of the campaign, a "%1%" pattern
    // with each value it is filled with in the game: a medal's name from the map's button medals, a
    // skill's from the hint's skills.
    void addText(const std::string& key, const std::string& where, unsigned campaign, const iIni* ini,
                 const std::string& section, const std::string& iniKey)
    {
        const RBS::String pattern = RBS::String::fromUtf8(key);
        if (key.find("%02d") != std::string::npos)
        {
            for (const unsigned level : levelNumbers(campaign))
                texts.push_back({text(RBS::format(pattern, level)), where});
            return;
        }
        if (key.find('%') == std::string::npos)
        {
            texts.push_back({key, where});
            return;
        }
        std::vector<std::string> fillers;
        if (ini && iniKey == "string_medal")
            for (const std::string& medal : keysOf(*ini, "LEVEL_BUTTON_MEDAL"))
                fillers.push_back(valueOf(*ini, "LEVEL_BUTTON_MEDAL", medal));
        else if (ini && iniKey == "window_text")
            fillers = parts(valueOf(*ini, section, "skills"));
        if (fillers.empty())
            unknownPatterns.push_back({key, where});
        for (const std::string& filler : fillers)
            texts.push_back({text(RBS::format(pattern, RBS::String::fromUtf8(filler))), where});
    }

    void readIniFile(const std::string& file)
    {
        const std::unique_ptr<cIni> ini = readIni(file);
        const unsigned campaign = file.starts_with("ce/") ? 1 : 0;
        const size_t firstFile = files.size();
        const size_t firstCurve = curves.size();
        for (const std::string& section : sectionsOf(*ini))
        {
            const std::string control = valueOf(*ini, section, "control");
            const std::string included = valueOf(*ini, section, "ini");
            const std::string tag = valueOf(*ini, section, "tag");
            if (!included.empty() && !tag.empty())
                includes.push_back({included, tag, file + " [" + section + "]"});
            for (const std::string& key : keysOf(*ini, section))
            {
                const std::string value = valueOf(*ini, section, key);
                const std::string where = file + " [" + section + "] " + key;
                // A texture description lists its files as keys.
                addFileNames(key, where);
                addFileNames(value, where);
                if (key.starts_with("picture") && isFrameFolder(value))
                    addFrames(value, valueOf(*ini, section, "anim_frame_count"), where);
                if (namesSounds(file, section, key, value))
                    for (const std::string& sound : parts(value))
                        sounds.push_back({sound, where});
                if (key == "font")
                    fonts.push_back({value, where});
                if ((key.ends_with("_effect") || key == "particles") && isCapitalName(value))
                    effects.push_back({value, where});
                if (namesText(section, key, control))
                    addText(value, where, key == "ce_string" ? 1 : campaign, ini.get(), section, key);
                if (namesCurves(key) && !value.empty())
                    curves.push_back({{value, where}, {}});
            }
        }
        for (size_t k = firstFile; k < files.size(); ++k)
            if (files[k].name.ends_with(".curve"))
                for (size_t c = firstCurve; c < curves.size(); ++c)
                    curves[c].sets.push_back(files[k].name);
    }

    // Every element's attributes: file names, sounds, and the texts of goals ("text") and of figures
    // ("title", "msg_click", "msg_hover").
    void readLevelElement(const iXml& element, const std::string& file, unsigned campaign)
    {
        for (const auto& [name, value] : element.getAttributeMap())
        {
            const std::string where = file + " line " + std::to_string(element.getLine()) + " " + text(name);
            addFileNames(text(value), where);
            if (isSoundKey(text(name)) && !value.isEmpty())
                for (const std::string& sound : parts(text(value)))
                    sounds.push_back({sound, where});
            if (name == "text" || name == "title" || name == "msg_click" || name == "msg_hover")
                addText(text(value), where, campaign, nullptr, "", "");
        }
        for (const auto& child : element.getChildMap())
            readLevelElement(*child.second, file, campaign);
    }

    void readLevelFile(const std::string& file, unsigned campaign)
    {
        cXml document(RBS::String::fromUtf8(file), false);
        const std::string bytes = test::readFile((kData / file).string());
        document.parse(bytes.data(), uint32_t(bytes.size()));
        readLevelElement(document, file, campaign);
    }

    // The tips workbook names a text "tip_<NN>" by the number of each row.
    void readTips()
    {
        cXml document("xml/tips.xml", false);
        const std::string bytes = test::readFile((kData / "xml/tips.xml").string());
        document.parse(bytes.data(), uint32_t(bytes.size()));
        for (const iXml* sheet : SpreadsheetXml::getWorksheets(document))
        {
            const iXml* table = SpreadsheetXml::getTable(*sheet);
            const std::vector<iXml*> rows = table ? SpreadsheetXml::getRows(*table) : std::vector<iXml*>();
            for (size_t row = 1; row < rows.size(); ++row)
                if (const iXml* cell = rows[row]->getChild("Cell"))
                    addText(text(RBS::format("tip_%02d", toUnsigned(SpreadsheetXml::getCellText(*cell)))),
                            "xml/tips.xml row " + std::to_string(row + 1), 0, nullptr, "", "");
        }
    }

    sShippedNames()
    {
        for (const std::string& file : dataFiles({".ini", ".description"}))
            readIniFile(file);
        for (unsigned campaign = 0; campaign < 2; ++campaign)
            for (const unsigned level : levelNumbers(campaign))
                readLevelFile(text(contentPathByIndex("levels/%02d/level.xml", campaign, level)), campaign);
        readTips();
    }
};

const sShippedNames& shippedNames()
{
    static const sShippedNames names;
    return names;
}

// The sections of a list file of the data folder.
std::set<std::string> sectionSet(const std::string& file)
{
    const std::vector<std::string> sections = sectionsOf(*readIni(file));
    return {sections.begin(), sections.end()};
}

TEST(ShippedData, TheFilesReadHoldLevelsOfBothCampaignsAndTheirNames)
{
    // Guards the test itself: it reads the shipped files at all.
    EXPECT_FALSE(levelNumbers(0).empty());
    EXPECT_FALSE(levelNumbers(1).empty());
    const sShippedNames& names = shippedNames();
    EXPECT_FALSE(names.files.empty());
    EXPECT_FALSE(names.sounds.empty());
    EXPECT_FALSE(names.fonts.empty());
    EXPECT_FALSE(names.texts.empty());
}

TEST(ShippedData, EveryNamedFileExists)
{
    for (const sNamed& file : shippedNames().files)
        EXPECT_TRUE(fs::is_regular_file(kData / file.name)) << file.name << " named by " << file.where;
}

// The level folder ("levels/01/", "ce/levels/02/") a data file lies in; empty outside every one.
std::string levelFolderOf(const std::string& file)
{
    for (const char* campaign : kLevelFolders)
    {
        const std::string prefix = std::string(campaign) + "/";
        if (file.starts_with(prefix) && file.size() > prefix.size() + 3 && file[prefix.size() + 2] == '/' &&
            std::isdigit(static_cast<unsigned char>(file[prefix.size()])) &&
            std::isdigit(static_cast<unsigned char>(file[prefix.size() + 1])))
            return file.substr(0, prefix.size() + 3);
    }
    return {};
}

// A level's folder holds only what that level uses: a file in it is named by files of that folder
// alone, so what levels share (the dressing, the objects' pictures) lives under game/.
TEST(ShippedData, ALevelFolderHoldsOnlyItsOwnFiles)
{
    EXPECT_EQ(levelFolderOf("ce/levels/02/beacon.ini"), "ce/levels/02/");
    EXPECT_EQ(levelFolderOf("levels/pictures/start_02.png"), "");
    for (const sNamed& file : shippedNames().files)
    {
        const std::string folder = levelFolderOf(file.name);
        EXPECT_TRUE(folder.empty() || file.where.starts_with(folder)) << file.name << " named by " << file.where;
    }
}

TEST(ShippedData, EveryNamedSoundAndFontIsListed)
{
    const std::set<std::string> sounds = sectionSet(kSoundList);
    for (const sNamed& sound : shippedNames().sounds)
        EXPECT_TRUE(sounds.count(sound.name) > 0) << "sound " << sound.name << " named by " << sound.where;
    const std::set<std::string> fonts = sectionSet(kFontList);
    for (const sNamed& font : shippedNames().fonts)
        EXPECT_TRUE(fonts.count(font.name) > 0) << "font " << font.name << " named by " << font.where;
}

// The audio lists' sounds: each effect of the sound list has its first file, each music set its first
// track, and every file they and the ambient list name (by folder or ending) is in the data folder.
TEST(ShippedData, EveryFileOfTheAudioListsExists)
{
    // Each list and the key of its sections' first file.
    struct sAudioList
    {
        const char* file;
        const char* firstKey;
    };
    const sAudioList kAudioLists[] = {
        {kSoundList, "path1"}, {"config/audio/music.ini", "track_1"}, {"config/audio/ambient.ini", nullptr}};
    size_t named = 0;
    for (const auto& [file, firstKey] : kAudioLists)
    {
        const std::unique_ptr<cIni> ini = readIni(file);
        for (const std::string& section : sectionsOf(*ini))
        {
            if (firstKey)
            {
                EXPECT_FALSE(valueOf(*ini, section, firstKey).empty())
                    << file << " [" << section << "]: no " << firstKey;
            }
            for (const std::string& key : keysOf(*ini, section))
            {
                const std::string value = valueOf(*ini, section, key);
                if (value.find('/') == std::string::npos && !value.ends_with(".wav") && !value.ends_with(".ogg"))
                    continue;
                ++named;
                EXPECT_TRUE(fs::is_regular_file(kData / value))
                    << file << " [" << section << "] " << key << ": " << value << " is not in the data folder";
            }
        }
    }
    EXPECT_GT(named, 0u);
}

TEST(ShippedData, EveryNamedTextIsInTheStringTablesInEveryLanguage)
{
    for (const sNamed& pattern : shippedNames().unknownPatterns)
        ADD_FAILURE() << "the test cannot fill the pattern " << pattern.name << " of " << pattern.where;
    test::SilentLogManager logs;
    test::FakeFileManager files;
    files.setFile(cStringManager::kMainFile, test::readFile((kData / "xml/strings.xml").string()));
    files.setFile("ce/xml/ce_strings.xml", test::readFile((kData / "ce/xml/ce_strings.xml").string()));
    for (const char* language : test::shippedLanguages())
    {
        Language::setLanguages(language);
        // As the program reads them: the extra campaign's table beside the main one.
        cStringManager strings;
        strings.addFile("ce/xml/ce_strings.xml", false);
        for (const sNamed& key : shippedNames().texts)
        {
            const RBS::String name = RBS::String::fromUtf8(key.name);
            EXPECT_TRUE(strings.hasString(name) && !strings.getString(name).isEmpty())
                << "no " << language << " text for " << key.name << " named by " << key.where;
        }
    }
    Language::setLanguages("");
}

// A particle effect an object, a figure's action or an effect names is a section of an effects ini.
TEST(ShippedData, EveryNamedEffectIsInTheEffectsInis)
{
    std::set<std::string> sections;
    for (const std::string& file : dataFiles({".ini"}))
        if (file.starts_with(kEffectsFolder))
            for (const std::string& section : sectionsOf(*readIni(file)))
                sections.insert(section);
    EXPECT_FALSE(shippedNames().effects.empty());
    for (const sNamed& effect : shippedNames().effects)
        EXPECT_TRUE(sections.count(effect.name) > 0) << "effect " << effect.name << " named by " << effect.where;
}

// The keys of the curve sets of the data folder by file: "<folder>.<curve>", in lower case.
std::map<std::string, std::vector<std::string>> curveKeys()
{
    std::map<std::string, std::vector<std::string>> sets;
    for (const std::string& file : dataFiles({".curve"}))
    {
        cCurveSet set(RBS::String::fromUtf8(file), false);
        const std::string bytes = test::readFile((kData / file).string());
        set.parse(bytes.data(), uint32_t(bytes.size()));
        std::vector<RBS::String> keys;
        set.getKeys(keys);
        for (const RBS::String& key : keys)
            sets[file].push_back(text(key));
    }
    return sets;
}

bool holdsFolderOrCurve(const std::vector<std::string>& keys, const std::string& name)
{
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return key == name || key.starts_with(name + "."); });
}

// A folder a panel, picture or effect plays is in a curve set its file names (in any when it names
// none).
TEST(ShippedData, EveryNamedCurveFolderIsInACurveSetOfItsFile)
{
    const std::map<std::string, std::vector<std::string>> sets = curveKeys();
    ASSERT_FALSE(sets.empty());
    EXPECT_FALSE(shippedNames().curves.empty());
    for (const sCurveName& curve : shippedNames().curves)
    {
        std::string name = curve.named.name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        bool found = false;
        for (const auto& [file, keys] : sets)
        {
            const bool named =
                curve.sets.empty() || std::find(curve.sets.begin(), curve.sets.end(), file) != curve.sets.end();
            found = found || (named && holdsFolderOrCurve(keys, name));
        }
        EXPECT_TRUE(found) << "curve folder " << curve.named.name << " named by " << curve.named.where;
    }
}

// A control's "ini" and "tag" load the look of that section of that ini.
TEST(ShippedData, EveryIncludedSectionExists)
{
    EXPECT_FALSE(shippedNames().includes.empty());
    for (const sInclude& include : shippedNames().includes)
        EXPECT_TRUE(fs::is_regular_file(kData / include.file) &&
                    readIni(include.file)->hasSection(RBS::String::fromUtf8(include.section)))
            << include.file << " [" << include.section << "] included by " << include.where;
}

// Each level opens with the start panel's picture, from the first of its two patterns that names a
// file, and its own start message.
TEST(ShippedData, EveryLevelHasAStartPictureAndAStartMessage)
{
    const std::unique_ptr<cIni> panel = readIni(kStartPanel);
    const RBS::String first = panel->getValue("PICTURE", "path_1");
    const RBS::String second = panel->getValue("PICTURE", "path_2");
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    for (unsigned campaign = 0; campaign < 2; ++campaign)
        for (const unsigned level : levelNumbers(campaign))
        {
            const std::string prefix = text(contentPrefix(campaign));
            const std::string one = prefix + text(RBS::format(first, level));
            const std::string two = prefix + text(RBS::format(second, level, level));
            EXPECT_TRUE(fs::is_regular_file(kData / one) || fs::is_regular_file(kData / two))
                << "neither " << one << " nor " << two;
            const std::string message = text(contentPathByIndex(kStartMessage, campaign, level));
            EXPECT_TRUE(fs::is_regular_file(kData / message)) << message;
        }
}

// Each level's pictures are painted from its vignette (tools/picture_maker/vignettes/): its start
// picture, its in-level guide's page picture and its page of the extras' guide screen.
TEST(ShippedData, EveryLevelHasItsVignetteAndThePicturesPaintedFromIt)
{
    const fs::path vignettes = fs::path(test::kSourceRoot) / "tools/picture_maker/vignettes";
    for (unsigned campaign = 0; campaign < 2; ++campaign)
        for (const unsigned level : levelNumbers(campaign))
        {
            const std::string name = text(RBS::format(campaign == 0 ? "normal_%02d" : "extra_%02d", level));
            EXPECT_TRUE(fs::is_regular_file(vignettes / (name + ".ini"))) << "no vignette " << name << ".ini";
            const std::string start = text(RBS::format(
                campaign == 0 ? "levels/pictures/start_%02d.png" : "ce/levels/%02d/start_%02d.png", level, level));
            const std::string guide = text(RBS::format(campaign == 0 ? "ce/game/interface/guide/level_%02d.png"
                                                                     : "ce/game/interface/guide/extra_%02d.png",
                                                       level));
            for (const std::string& picture : {start, guide, "ce/menu/guide/page_" + name + ".png"})
                EXPECT_TRUE(fs::is_regular_file(kData / picture)) << "no " << picture << " for " << name;
        }
}

// Each scene number a level names (new_game, 01_before, 01_after, ...) is a cut-scene with a stage.
TEST(ShippedData, EveryCutsceneALevelNamesHasStages)
{
    const std::unique_ptr<cIni> scenes = readIni(kCutscenes);
    const std::vector<std::string> named = keysOf(*scenes, "LEVEL_CUTSCENES");
    EXPECT_FALSE(named.empty());
    for (const std::string& key : named)
    {
        const std::string section = "CUTSCENE_" + valueOf(*scenes, "LEVEL_CUTSCENES", key);
        EXPECT_FALSE(valueOf(*scenes, section, "stage_1").empty()) << key << ": no stage_1 in [" << section << "]";
    }
}

// The data folder holds files, no links into the source tree: a copy of the program's folder stands
// on its own, and editing the copy leaves the checkout alone.
TEST(ShippedData, TheDataFolderHoldsNoLinks)
{
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kData))
    {
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_GT(files, 0u);
}

// The channels of a colour key's value ("color" in its name, three or four numbers); none for any
// other key or value.
std::vector<double> colourChannels(const std::string& key, const std::string& value)
{
    const std::vector<std::string> numbers = parts(value, ",");
    if (key.find("color") == std::string::npos || numbers.size() < 3 || numbers.size() > 4)
        return {};
    std::vector<double> channels;
    for (const std::string& number : numbers)
    {
        if (!consistsOf(number, "0123456789.") || number.find_first_of("0123456789") == std::string::npos)
            return {};
        channels.push_back(std::stod(number));
    }
    return channels;
}

// Every colour of an ini is four numbers from 0 to 255 (the reader divides them by 255): one whose
// channels are all 1 or less, and not all 0, was written from 0 to 1 and shows nearly black and
// transparent.
TEST(ShippedData, EveryIniColourIsWrittenFrom0To255)
{
    size_t colours = 0;
    for (const std::string& file : dataFiles({".ini"}))
    {
        const std::unique_ptr<cIni> ini = readIni(file);
        for (const std::string& section : sectionsOf(*ini))
            for (const std::string& key : keysOf(*ini, section))
            {
                const std::string value = valueOf(*ini, section, key);
                const std::vector<double> channels = colourChannels(key, value);
                if (channels.empty())
                    continue;
                ++colours;
                const double most = *std::max_element(channels.begin(), channels.end());
                EXPECT_FALSE(most > 0.0 && most <= 1.0) << file << " [" << section << "] " << key << " = " << value;
            }
    }
    EXPECT_GT(colours, 0u) << "no colour found";
}

// The text after "=" of a raw ini line, trimmed as the reader trims a value: blanks and tabs at
// either end, then a double quote at either end.
std::string writtenValue(const std::string& line)
{
    std::string value = trimmed(line.substr(line.find('=') + 1));
    if (!value.empty() && value.front() == '"')
        value.erase(0, 1);
    value = trimmed(value);
    if (!value.empty() && value.back() == '"')
        value.pop_back();
    return value;
}

// "//" outside quotes starts a comment even inside a value: a value that holds it ("https://...")
// must be quoted. A value the reader cut right before "//" is one that was not; a comment after a
// blank ("10 // seconds") is meant.
TEST(ShippedData, NoIniValueIsCutByTwoSlashes)
{
    size_t values = 0;
    for (const std::string& file : dataFiles({".ini", ".description"}))
    {
        const std::unique_ptr<cIni> ini = readIni(file);
        std::string section;
        for (const std::string& line : parts(test::readFile((kData / file).string()), "\r\n"))
        {
            const size_t equals = line.find('=');
            if (line.starts_with("//"))
                continue;
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
                section = trimmed(line.substr(1, line.size() - 2));
            else if (equals != std::string::npos)
            {
                const std::string key = trimmed(line.substr(0, equals));
                const std::string read = valueOf(*ini, section, key);
                ++values;
                EXPECT_FALSE(writtenValue(line).starts_with(read + "//"))
                    << file << " [" << section << "] " << key << " reads \"" << read << "\" of: " << line;
            }
        }
    }
    EXPECT_GT(values, 0u) << "no value found";
}

} // namespace shipped_data
