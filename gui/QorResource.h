#pragma once

// Reference-counted skin resources. An object starts with one reference held
// by its maker; remember adds one, forget drops one and deletes the object when
// none is left. Bitmap wrappers ignore both: their owner deletes them.
class QorBitmapPixelAcces;

class QorResource
{
public:
    virtual ~QorResource() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

class QorBitmap : public QorResource
{
public:
    virtual double getWidth() = 0;  // logical
    virtual double getHeight() = 0; // logical
    // A new pixel access with one reference, or null for a bitmap without image.
    virtual QorBitmapPixelAcces* createPixelAccess() = 0;
};

class QorFont : public QorResource
{
public:
    virtual const char* getName() = 0; // owned by the font; null for an empty font
    virtual double getSize() = 0;
};

// Pixel-by-pixel access in pixels of the decoded image, from (0, 0) at the top
// left. Colours are four bytes red, green, blue, alpha, premultiplied.
class QorBitmapPixelAcces
{
public:
    virtual ~QorBitmapPixelAcces() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
    virtual bool setPosition(unsigned x, unsigned y) = 0;
    virtual bool nextPixel() = 0;
    virtual bool previousPixel() = 0;
    virtual unsigned getX() = 0;
    virtual unsigned getY() = 0;
    virtual void getColor(unsigned char* rgba) = 0;
    virtual void setColor(const unsigned char* rgba) = 0;
};
