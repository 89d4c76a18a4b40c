/*
 * Reads a binary form stream into a live component tree. ReadFormResource finds the stream by
 * class name and hands it to ReadComponentStream, which runs a TReader over it once. The reader
 * moves a single position forward through the bytes, and properties and children are read by
 * recursion in stream order. Names are resolved through the class tables: properties on the object
 * being read, handlers and fields on the root. Components stay in the loading state until the
 * whole stream has been read.
 */
#include "FormReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "Controls.h"
#include "ExtCtrls.h"
#include "FormStream.h"
#include "Forms.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "Utf8.h"

// The message carries no place. When this is thrown from inside a property's Write, ReadProperties
// catches it and puts the object and property in front.
void InvalidPropertyValue(const std::string& expected)
{
    throw EReadError("Invalid property value: expected " + expected);
}

namespace {


class TReader {
public:
    TReader(std::span<const unsigned char> data, std::string streamName)
        : FData(data), FStreamName(std::move(streamName))
    {
    }

    void ReadRoot(TComponent& root)
    {
        if (FData.size() < 4 || std::memcmp(FData.data(), kFormSignature, 4) != 0)
            Fail("it does not begin with the signature TPF0");
        // The position starts behind the four signature bytes already compared.
        FPos = 4;
        SkipPrefix();
        ReadShortString();  // the root's class name; the root is already made
        root.SetName(ReadShortString());
        root.SetLoading(true);
        FLoaded.push_back(&root);
        ReadProperties(root, root, root.Name());
        ReadChildren(root, dynamic_cast<TWinControl*>(&root), root.Name(), 1);
        if (FPos != FData.size()) Fail("it has data after the end of the root object");
        // Two passes, so that no component read here is still loading when the first Loaded runs.
        // The root comes first in the list, and a parent comes before its children.
        for (TComponent* component : FLoaded) component->SetLoading(false);
        for (TComponent* component : FLoaded) component->Loaded();
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EReadError("Error reading form " + FStreamName + ": " + what + " (at byte " +
                         std::to_string(FPos) + ")");
    }

    void Need(std::size_t count) const
    {
        // FPos never passes the end, so the subtraction cannot wrap; adding count to FPos instead
        // could overflow for a huge count.
        if (count > FData.size() - FPos) Fail("the stream ends too early");
    }

    std::uint8_t ReadByte()
    {
        Need(1);
        return FData[FPos++];
    }

    // Assembles a little-endian number, then shifts its top bit up to bit 63 and back to extend
    // the sign. The single byte FE becomes 254, is shifted by 56 and returns as -2.
    std::int64_t ReadSigned(int bytes)
    {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t(FData[FPos++]) << (8 * i);
        const int shift = 64 - 8 * bytes;
        return static_cast<std::int64_t>(value << shift) >> shift;
    }

    std::string ReadBytes(std::size_t count)
    {
        Need(count);
        std::string text(reinterpret_cast<const char*>(FData.data() + FPos), count);
        FPos += count;
        return text;
    }

    std::size_t ReadLength()
    {
        const std::int64_t length = ReadSigned(4);
        if (length < 0) Fail("a text has a negative length");
        return static_cast<std::size_t>(length);
    }

    std::string ReadShortString() { return ReadBytes(ReadByte()); }

    // Consumes the zero byte that closes a list. Any other byte is left in place, because it
    // already belongs to the next entry, for example as the length of a property name.
    bool EndOfList()
    {
        Need(1);
        if (FData[FPos] != 0) return false;
        ++FPos;
        return true;
    }

    // A byte whose high four bits are all set is a prefix; any other byte stays unread as the
    // length of the class name. When bit 02 is set a value follows, which must be consumed for the
    // class name to line up.
    void SkipPrefix()
    {
        Need(1);
        if ((FData[FPos] & 0xF0) != 0xF0) return;
        const std::uint8_t flags = ReadByte();
        if (flags & 0x02) ReadValue();  // the child position, which nothing here uses
    }

    // The type byte decides how many bytes follow, so an unknown type has to stop the reading: its
    // length cannot be known and nothing after it could be found.
    TPropValue ReadValue()
    {
        const auto type = static_cast<TValueType>(ReadByte());
        switch (type) {
        case TValueType::vaInt8: return ReadSigned(1);
        case TValueType::vaInt16: return ReadSigned(2);
        case TValueType::vaInt32: return ReadSigned(4);
        case TValueType::vaInt64: return ReadSigned(8);
        case TValueType::vaFalse: return false;
        case TValueType::vaTrue: return true;
        case TValueType::vaIdent: return TIdent{ReadShortString()};
        case TValueType::vaString: return Latin1ToUtf8(ReadShortString());
        case TValueType::vaLString: return Latin1ToUtf8(ReadBytes(ReadLength()));
        case TValueType::vaUTF8String: return ReadBytes(ReadLength());
        case TValueType::vaWString: return ReadWideString();
        case TValueType::vaSet: {
            TIdentSet set;
            // The names of a set have no count in front; an empty name ends them.
            for (std::string ident = ReadShortString(); !ident.empty(); ident = ReadShortString())
                set.push_back(ident);
            return set;
        }
        default: Fail("it holds a value of unknown type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Each Latin-1 byte equals its Unicode code point, so byte E1 becomes U+00E1, the two bytes C3
    // A1. The rest of the program then receives UTF-8 whichever string type the stream used.
    static std::string Latin1ToUtf8(const std::string& text)
    {
        std::string out;
        for (unsigned char c : text) AppendUtf8(out, c);
        return out;
    }

    std::string ReadWideString()
    {
        const std::size_t count = ReadLength();
        // The length counts 16-bit units, not bytes. Halving what remains checks the whole text
        // before any of it is decoded.
        if (count > (FData.size() - FPos) / 2) Fail("the stream ends too early");
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            // ReadSigned extends the sign, so the mask brings a unit such as FFFD back from -3 to
            // 65533.
            const auto unit = static_cast<std::uint32_t>(ReadSigned(2) & 0xFFFF);
            AppendUtf8(out, unit);
        }
        return out;
    }

    void ReadProperties(TComponent& instance, TComponent& root, const std::string& path)
    {
        struct Binding {
            const TPropInfo* Info;
            TMethodPointer Method;
        };
        // Binding last keeps handlers from being called by the property writes of the same object,
        // wherever the events stand in the stream.
        std::vector<Binding> events;  // bound after every other property of the object
        while (!EndOfList()) {
            const std::string name = ReadShortString();
            const TPropValue value = ReadValue();
            const std::string where = "Error reading " + path + "." + name + ": ";
            const TPropInfo* info = instance.ClassInfo().FindProperty(name);
            if (!info) throw EReadError(where + "Property " + name + " does not exist");
            if (info->IsEvent) {
                const auto* ident = std::get_if<TIdent>(&value);
                if (!ident) throw EReadError(where + "Invalid property value: expected a handler name");
                // Handlers are looked up on the root's class, not on the object that raises the
                // event, and are bound to the root instance.
                const TMethodInfo* method = root.ClassInfo().FindMethod(ident->Name);
                if (!method)
                    throw EReadError(where + "Invalid property value: " + root.ClassName() +
                                     " publishes no method " + ident->Name);
                events.push_back({info, method->Bind(root)});
                continue;
            }
            try {
                info->Write(instance, value);
            } catch (const EReadError& error) {
                throw EReadError(where + error.Message());
            }
        }
        for (const Binding& event : events) {
            try {
                event.Info->Write(instance, event.Method);
            } catch (const EReadError& error) {
                throw EReadError("Error reading " + path + "." + event.Info->Name + ": " + error.Message());
            }
        }
    }

    // Reads objects up to the closing zero byte. The parent is null when the enclosing component
    // is not a TWinControl; a control found there is refused, while a component that is not a
    // control is accepted. Depth is 1 for the root's own children, so 32 levels below the root
    // pass and a 33rd fails.
    void ReadChildren(TComponent& root, TWinControl* parent, const std::string& path, int depth)
    {
        while (!EndOfList()) {
            if (depth > kMaxDepth) Fail("objects are nested too deeply");
            SkipPrefix();
            const std::string className = ReadShortString();
            const std::string name = ReadShortString();
            const TClassInfo* cls = FindClass(className);
            if (!cls || !cls->Construct) throw EClassNotFound("Class " + className + " not found");
            // Name and field are checked before construction, so a duplicate or unpublished name
            // creates nothing.
            if (root.FindComponent(name)) throw EReadError("A component named " + name + " already exists");
            const TFieldInfo* field = root.ClassInfo().FindField(name);
            if (!field) throw EReadError("Error reading " + path + "." + name + ": " + root.ClassName() +
                                         " publishes no field " + name);
            TComponent* component = cls->Construct(&root);
            component->SetLoading(true);
            component->SetName(name);
            FLoaded.push_back(component);
            auto* control = dynamic_cast<TControl*>(component);
            if (control) {
                if (!parent) throw EReadError("Control " + name + " has no parent window");
                control->SetParent(parent);
            }
            // The root's field is set before the properties are read, so code run by a property
            // write can already reach the component through it.
            field->Set(root, *component);
            ReadProperties(*component, root, name);
            ReadChildren(root, dynamic_cast<TWinControl*>(component), path + "." + name, depth + 1);
        }
    }

    std::span<const unsigned char> FData;
    std::string FStreamName;
    std::size_t FPos = 0;
    std::vector<TComponent*> FLoaded;
};

}  // namespace

void ReadComponentStream(TComponent& root, std::span<const unsigned char> stream, const std::string& streamName)
{
    TReader(stream, streamName).ReadRoot(root);
}

void ReadFormResource(TComponent& root)
{
    std::string name = root.ClassName();
    // Resource names are looked up in upper case: a root of class TForm1 reads TFORM1.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const auto stream = FindModuleResource("RCDATA", name);
    if (!stream) throw EResNotFound("Resource " + name + " not found");
    ReadComponentStream(root, *stream, name);
}
