#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Xml/XmlDocument.h"

// Build-time edits of the Android manifest: the fix-up that declares what the header-bidding ad
// SDK needs, and general find, create, update and delete operations on manifest elements.
class OVXmlHandler {
public:
    enum class OVAttributeType { None = 0, Android = 1, Xmlns = 2, Tools = 3 };

    struct OVXmlAttribute {
        std::string name;
        OVAttributeType ovAttributeType = OVAttributeType::None;
        std::string ovAttributeTypeName;  // carried, not used when writing
        std::string value;

        OVXmlAttribute(std::string attributeName, OVAttributeType type, std::string attributeValue);
        OVXmlAttribute(std::string attributeName, std::string typeName, std::string attributeValue);
    };

    struct OVXmlElement {
        std::string rootPath;  // an absolute XPath to the parent to work in; empty: the document element
        std::string elementName;
        std::vector<OVXmlAttribute> attributes;  // those that identify the element
    };

    static constexpr std::string_view MANIFEST_PATH = "Plugins/Android/AndroidManifest.xml";
    static constexpr std::string_view ANDROID_NAMESPACE = "http://schemas.android.com/apk/res/android";
    static constexpr std::string_view TOOLS_NAMESPACE = "http://schemas.android.com/tools";
    static constexpr std::string_view COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr std::string_view FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr std::string_view INTERSTITIAL_ACTIVITY = "com.amazon.device.ads.DTBInterstitialActivity";
    static constexpr std::string_view AD_ACTIVITY = "com.amazon.device.ads.DTBActivity";

    // The fix-up on the manifest under the engine's data path.
    void InitAmazon();
    // The fix-up on the manifest `file`: adds the two location permissions and the two activities that
    // are missing, and saves only when it added one. False, with an error line and nothing written,
    // when the file cannot be read or is not XML.
    bool InitAmazon(const std::filesystem::path& file);

    using DocumentAction =
        std::function<void(engine::XmlDocument& document, engine::XmlNode documentElement)>;
    static void UpdateDocument(const std::filesystem::path& filePath, const DocumentAction& action);

    static engine::XmlNode GetElementRoot(const engine::XmlNode& documentElement,
                                          const OVXmlElement& element);
    static engine::XmlNode GetExistingNode(const engine::XmlNode& documentElement,
                                           const OVXmlElement& element);
    static void CreateElement(engine::XmlDocument& document, const engine::XmlNode& documentElement,
                              const OVXmlElement& element);
    static void UpdateElement(engine::XmlDocument& document, const engine::XmlNode& documentElement,
                              const OVXmlElement& element, const std::vector<OVXmlAttribute>& newAttributes,
                              bool createIfNotFound = false);
    static void DeleteNode(const engine::XmlNode& documentElement, const OVXmlElement& element);
    static void SetAttributes(engine::XmlNode element, const std::vector<OVXmlAttribute>& attributes);
    static void SetAttribute(engine::XmlNode element, const OVXmlAttribute& attribute);
};
