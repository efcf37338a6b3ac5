#pragma once
// Anything with an alpha that a fade can drive (images, texts, canvas groups
// of the UI layer). A component that implements it ties the fade's life to
// its own.
namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
