/*
 * Carries the data of one promotion between the server's list, the handler that fetches its
 * picture and whatever shows it. create fills the fields from JSON; the picture comes later, as a
 * texture and a flag set separately. The setters store what they are given without checking it,
 * and the object is reference counted.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine {
class JsonNode;
class Texture2D;
}  // namespace engine

// One server promotion of the "promotional_ads" list: its picture, its link and its counts.
class PromotionalModel : public engine::Ref {
  public:
    // The values are stored in linkType, which is a plain int.
    enum LinkType { kNoLink = 0, kExternal = 1, kInternal = 2 };

    // An object of the list; integers that are missing or no integers read 0, texts that are
    // missing or no texts keep their defaults.
    static PromotionalModel* create(const engine::JsonNode& object);
    // Gives back the reference held on the texture, if there is one.
    ~PromotionalModel() override;

    virtual int getPromotionID() const { return _promotionID; }
    virtual void setPromotionID(int value) { _promotionID = value; }
    virtual int getMaxVisitCount() const { return _maxVisitCount; }
    virtual void setMaxVisitCount(int value) { _maxVisitCount = value; }
    virtual int getMaxViewCount() const { return _maxViewCount; }
    virtual void setMaxViewCount(int value) { _maxViewCount = value; }
    // PromotionalHandler keeps only types 1 and 2, so the default 0 means the promotion is
    // dropped.
    virtual int getTemplateType() const { return _templateType; }
    virtual void setTemplateType(int value) { _templateType = value; }
    virtual int getVisitCount() const { return _visitCount; }
    virtual void setVisitCount(int value) { _visitCount = value; }
    virtual int getViewCount() const { return _viewCount; }
    virtual void setViewCount(int value) { _viewCount = value; }
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int value) { _level = value; }
    virtual std::string getName() const { return _name; }
    virtual void setName(const std::string& value) { _name = value; }
    virtual std::string getButtonLabel() const { return _buttonLabel; }
    virtual void setButtonLabel(const std::string& value) { _buttonLabel = value; }
    virtual std::string getDescription() const { return _description; }
    virtual void setDescription(const std::string& value) { _description = value; }
    virtual std::string getImageURL() const { return _imageURL; }
    virtual void setImageURL(const std::string& value) { _imageURL = value; }
    virtual std::string getPromotionURL() const { return _promotionURL; }
    virtual void setPromotionURL(const std::string& value) { _promotionURL = value; }
    // The handler passes over a promotion while this is false. It is not derived from the texture,
    // so whoever sets a picture must set both, the texture first.
    virtual bool getPromotionalImageAvailable() const { return _imageAvailable; }
    virtual void setPromotionalImageAvailable(bool value) { _imageAvailable = value; }
    // Borrowed: the model keeps its reference, and a caller that needs the texture for longer must
    // retain it.
    virtual engine::Texture2D* getImageTexture() const { return _imageTexture; }
    // Retains the new texture and lets the old one go.
    virtual void setImageTexture(engine::Texture2D* texture);

    int linkType = kNoLink;

  private:
    // Private, so that instances come from create, on the heap and already autoreleased.
    PromotionalModel() = default;

    // Names the picture file and ties a download to its promotion, so two promotions with one id
    // would share a picture file.
    int _promotionID = 0;
    int _maxVisitCount = 0;
    int _maxViewCount = 0;
    int _templateType = 0;
    int _visitCount = 0;
    int _viewCount = 0;
    int _level = 0;
    std::string _name;
    // Stays "N/A" when the server sends no text, whereas a missing name or address is left empty.
    std::string _buttonLabel = "N/A";
    std::string _description = "N/A";
    // When empty, no download is started.
    std::string _imageURL;
    std::string _promotionURL;
    bool _imageAvailable = false;
    // Holds one reference; replace it through setImageTexture so that the count stays balanced.
    engine::Texture2D* _imageTexture = nullptr;
};
