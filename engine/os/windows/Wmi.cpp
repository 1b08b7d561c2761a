/*
 * Runs a WMI query and gives the wanted properties of each object found as UTF-8 text. queryWmi
 * sets up COM for the calling thread, connects to the ROOT\CIMV2 namespace, then walks the result
 * and lets readObject and textOf turn each object into a row. Failure to set up, connect or start
 * the query gives an empty list, the same as no match. The small wrapper classes release what COM
 * hands out on each return path.
 */
#include "engine/os/windows/Wmi.h"

#include "engine/os/windows/WideText.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h>
#include <wbemidl.h>

namespace os {

namespace {

// COM on this thread for one query. A thread already in a single-threaded apartment (SDL may have
// made one) keeps it: its COM serves the query as well.
class cComScope
{
public:
    cComScope()
    {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        m_owned = SUCCEEDED(result);
        // RPC_E_CHANGED_MODE means that COM already runs on this thread in the other apartment
        // kind: usable, but not ours to close.
        m_usable = m_owned || result == RPC_E_CHANGED_MODE;
        // Once per process; a later call finds the security already set, which serves too.
        const HRESULT security = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
        m_usable = m_usable && (SUCCEEDED(security) || security == RPC_E_TOO_LATE);
    }
    ~cComScope()
    {
        // Each successful CoInitializeEx, S_FALSE included, needs one CoUninitialize; a refused
        // one must have none.
        if (m_owned)
            CoUninitialize();
    }
    cComScope(const cComScope&) = delete;
    cComScope& operator=(const cComScope&) = delete;

    bool usable() const { return m_usable; }

private:
    bool m_owned = false;
    bool m_usable = false;
};

// A COM interface released at the end of its scope.
template <class Interface>
class cComPointer
{
public:
    cComPointer() = default;
    ~cComPointer()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    cComPointer(const cComPointer&) = delete;
    cComPointer& operator=(const cComPointer&) = delete;

    Interface* operator->() const { return m_pointer; }
    Interface* get() const { return m_pointer; }
    // Meant for an empty pointer: a call that writes through it replaces the old value without a
    // Release.
    Interface** out() { return &m_pointer; }

private:
    Interface* m_pointer = nullptr;
};

class cBstr
{
public:
    explicit cBstr(const std::wstring& text) : m_text(SysAllocString(text.c_str())) {}
    ~cBstr() { SysFreeString(m_text); }
    cBstr(const cBstr&) = delete;
    cBstr& operator=(const cBstr&) = delete;

    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

// WMI hands 32-bit unsigned properties (AdapterRAM) over as signed ones.
std::string textOf(VARIANT& value, CIMTYPE type)
{
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return {};
    // A value of 4294967295 arrives as -1 and would print so without the cast.
    if (value.vt == VT_I4 && type == CIM_UINT32)
        return std::to_string(static_cast<uint32_t>(value.lVal));
    // The conversion is done in place, so the string belongs to value and the caller's
    // VariantClear frees it.
    if (value.vt != VT_BSTR && FAILED(VariantChangeType(&value, &value, 0, VT_BSTR)))
        return {};
    return narrow(value.bstrVal, SysStringLen(value.bstrVal));
}

WmiObject readObject(IWbemClassObject& object, const std::vector<const wchar_t*>& properties)
{
    WmiObject values;
    values.reserve(properties.size());
    for (const wchar_t* property : properties)
    {
        VARIANT value;
        VariantInit(&value);
        CIMTYPE type = CIM_EMPTY;
        // A property that cannot be read still takes its place as empty text, so indexes follow
        // the order of the request.
        values.push_back(SUCCEEDED(object.Get(property, 0, &value, &type, nullptr)) ? textOf(value, type)
                                                                                    : std::string());
        VariantClear(&value);
    }
    return values;
}

bool connect(cComPointer<IWbemServices>& services)
{
    cComPointer<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.out()))))
        return false;
    const cBstr space(L"ROOT\\CIMV2");
    if (FAILED(locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.out())))
        return false;
    // Calls through this proxy let the WMI service impersonate the caller.
    return SUCCEEDED(CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                       RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE));
}

} // namespace

std::vector<WmiObject> queryWmi(const wchar_t* className, const std::vector<const wchar_t*>& properties)
{
    // Declared first so that it is destroyed last: the interfaces must be released before COM is
    // closed.
    const cComScope com;
    cComPointer<IWbemServices> services;
    if (!com.usable() || !connect(services))
        return {};
    const cBstr language(L"WQL");
    const cBstr query(std::wstring(L"SELECT * FROM ") + className);
    cComPointer<IEnumWbemClassObject> objects;
    if (FAILED(services->ExecQuery(language, query, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                   objects.out())))
        return {};
    std::vector<WmiObject> found;
    for (;;)
    {
        cComPointer<IWbemClassObject> object;
        ULONG count = 0;
        // The end of the list and an error both stop the loop; rows read before stay in the
        // result.
        if (objects->Next(LONG(WBEM_INFINITE), 1, object.out(), &count) != WBEM_S_NO_ERROR || count == 0)
            break;
        found.push_back(readObject(*object.get(), properties));
    }
    return found;
}

} // namespace os
