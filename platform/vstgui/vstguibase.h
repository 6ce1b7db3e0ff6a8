#pragma once
// Basic types and reference counting shared by every class of the layer.

#include <cstdint>
#include <string>
#include <utility>

namespace VSTGUI
{

using CCoord = double;
using IdStringPtr = const char*;
using UTF8StringPtr = const char*;
using CViewAttributeID = uint32_t;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

// Starts with one reference held by the maker; the last forget deletes.
// Counts are plain integers: the whole layer lives on the UI thread.
class ReferenceCounted
{
public:
    ReferenceCounted() = default;
    ReferenceCounted(const ReferenceCounted&) : refCount(1) {}
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }
    virtual ~ReferenceCounted() = default;

    virtual void remember() { ++refCount; }
    virtual void forget()
    {
        if (--refCount == 0)
        {
            beforeDelete();
            delete this;
        }
    }
    int32_t getNbReference() const { return refCount; }

protected:
    virtual void beforeDelete() {}

private:
    int32_t refCount = 1;
};

class CBaseObject : public ReferenceCounted
{
public:
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message)
    {
        (void)sender;
        (void)message;
        return kMessageUnknown;
    }
};

// Holds one reference for as long as it lives.
template <class T> class SharedPointer
{
public:
    SharedPointer() = default;
    SharedPointer(T* p, bool rememberIt = true) : ptr(p)
    {
        if (ptr && rememberIt) ptr->remember();
    }
    SharedPointer(const SharedPointer& other) : ptr(other.ptr)
    {
        if (ptr) ptr->remember();
    }
    template <class U> SharedPointer(const SharedPointer<U>& other) : ptr(other.get())
    {
        if (ptr) ptr->remember();
    }
    SharedPointer(SharedPointer&& other) noexcept : ptr(other.ptr) { other.ptr = nullptr; }
    ~SharedPointer()
    {
        if (ptr) ptr->forget();
    }
    SharedPointer& operator=(const SharedPointer& other)
    {
        reset(other.ptr);
        return *this;
    }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other)
        {
            T* old = ptr;
            ptr = other.ptr;
            other.ptr = nullptr;
            if (old) old->forget();
        }
        return *this;
    }
    SharedPointer& operator=(T* p)
    {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr)
    {
        if (p == ptr) return;
        if (p) p->remember();
        T* old = ptr;
        ptr = p;
        if (old) old->forget();
    }
    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    operator T*() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }

private:
    T* ptr = nullptr;
};

// Adopts the maker's reference instead of taking a new one.
template <class T> SharedPointer<T> owned(T* p)
{
    return SharedPointer<T>(p, false);
}

template <class T, class... Args> SharedPointer<T> makeOwned(Args&&... args)
{
    return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

// Keeps an object alive across a call that might drop its last reference.
class CBaseObjectGuard
{
public:
    explicit CBaseObjectGuard(ReferenceCounted* o) : obj(o)
    {
        if (obj) obj->remember();
    }
    ~CBaseObjectGuard()
    {
        if (obj) obj->forget();
    }
    CBaseObjectGuard(const CBaseObjectGuard&) = delete;
    CBaseObjectGuard& operator=(const CBaseObjectGuard&) = delete;

private:
    ReferenceCounted* obj;
};

// Text handed to the layer is UTF-8; this small holder owns a copy.
class UTF8String
{
public:
    UTF8String(UTF8StringPtr s = nullptr) : str(s ? s : "") {}
    UTF8String(std::string s) : str(std::move(s)) {}
    const char* get() const { return str.c_str(); }
    operator const char*() const { return str.c_str(); }
    const std::string& getString() const { return str; }
    bool empty() const { return str.empty(); }
    size_t length() const { return str.size(); }
    bool operator==(UTF8StringPtr other) const { return str == (other ? other : ""); }
    bool operator!=(UTF8StringPtr other) const { return !(*this == other); }
    bool operator==(const UTF8String& other) const { return str == other.str; }
    bool operator!=(const UTF8String& other) const { return str != other.str; }

private:
    std::string str;
};

// Replaces every invalid UTF-8 sequence with U+FFFD: cairo silently stops
// drawing at the first bad byte, so nothing unchecked may reach it.
std::string sanitizeUTF8(const char* text);
void sanitizeUTF8(const char* text, std::string& out);

} // namespace VSTGUI
