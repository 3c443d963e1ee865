// Owns the layered story character: a story character that also carries one sprite per portrait
// layer (background, back hair, face, body, outfit, front hair) and its outfit choices. It draws
// nothing; the layered portraits on the stage read these sprites.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "flowchart/character.h"

namespace game {

class CharacterNew : public engine::Cloneable<CharacterNew, flowchart::Character> {
public:
    // Layer sprites by sprite name; "" leaves the layer empty.
    std::string backgroundImage;
    std::string hairBackImage;
    std::string hairFrontImage;
    std::string faceImage;
    std::string bodyImage;
    std::string clothImage;
    /// Outfit sprites the dress commands name by position.
    std::vector<std::string> clothOptions;

    const std::string& BackgroundImage() const { return backgroundImage; }
    const std::string& HairBackImage() const { return hairBackImage; }
    void SetHairBackImage(std::string sprite) { hairBackImage = std::move(sprite); }
    const std::string& HairFrontImage() const { return hairFrontImage; }
    void SetHairFrontImage(std::string sprite) { hairFrontImage = std::move(sprite); }
    const std::string& FaceImage() const { return faceImage; }
    void SetFaceImage(std::string sprite) { faceImage = std::move(sprite); }
    const std::string& BodyImage() const { return bodyImage; }
    void SetBodyImage(std::string sprite) { bodyImage = std::move(sprite); }
    const std::string& ClothImage() const { return clothImage; }
    void SetClothImage(std::string sprite) { clothImage = std::move(sprite); }

    /// True when content gave the character any layer of its own (not only whole-figure portraits).
    bool HasLayers() const;

    std::string TypeName() const override { return "CharacterNew"; }
};

}  // namespace game
