// What a design's name may be. Every file of a design is its name followed by a fixed
// suffix; the name is a base name, in the current folder unless a folder stands before
// it. People give names as their shells complete them, with a suffix, and a base name
// must be one that DOS could hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screenfiles {

struct DesignPath {
    std::string folder;  // "" for the current folder, else ending in '/'
    std::string base;
};

// The folder and the base of a name as given, the base without a suffix of the
// design's own files (.vrm, .scr, .dfd, .prg, .dat, in any case). A base that would be
// left empty keeps its suffix.
DesignPath split_design_name(std::string_view given);

// The folder and the base again: the name the design's files are made from.
std::string design_name(std::string_view given);

// The first character of base that a DOS file name cannot hold: a control character,
// a blank, or one of " * + , . / : ; < = > ? [ \ ] |. nullopt when there is none.
std::optional<char> refused_name_character(std::string_view base);

}  // namespace screenfiles
