-- Ardour loads the VST 2.4 plug-in on a stereo track at 48 kHz, runs pink
-- noise through it, takes new parameter values, saves, closes, reloads and
-- finds the values and the plug-in's state (its program chunk) as they were,
-- and the reloaded session not modified.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local PLUGIN = Qor.Kestrin.name
local SESSION = "vst2roundtrip"
local TRACK = "Kestrin"

-- New values for the user parameters, each different from the factory
-- default and on a step of its parameter.
local SETTINGS = {
    { label = "IN", value = 0.0 },
    { label = "Channel", value = 0.75 },
    { label = "Peak", value = 1.0 },
    { label = "RMS", value = 0.0 },
    { label = "0dB Ref", value = 0.25 },
    { label = "Range", value = 1.0 },
    -- Ardour shows the label of the parameter properties, cut to 7 characters.
    { label = "PeakHol", value = 0.5 },
}
local function saved_chunk(session_file, unique_id)
    local xml = Qor.processor_xml(session_file, unique_id)
    if not Qor.check(xml ~= nil, "the session file holds the plug-in's processor entry") then
        return nil
    end
    local encoded = xml:match("<chunk[^>]*>%s*(.-)%s*</chunk>")
    if not Qor.check(encoded ~= nil and #encoded > 0, "the processor entry holds the plug-in's chunk") then
        return nil
    end
    return Qor.base64_decode(encoded)
end

local function first_run(ids)
    local session, dir = Qor.create_session(SESSION)
    local track = Qor.add_stereo_track(session, TRACK)
    local insert, plugin = Qor.Kestrin.add_to(session, track, ARDOUR.PluginType.LXVST)
    ids.id = plugin:unique_id()
    Qor.check_signal_passes(track, insert)

    Qor.set_parameters(insert, plugin, SETTINGS)
    Qor.run_for(0.5)
    Qor.check_parameters(insert, plugin, SETTINGS, "before saving")

    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
    local chunk = saved_chunk(ARDOUR.LuaAPI.build_filename(dir, SESSION .. ".ardour"), ids.id)
    Qor.Kestrin.check_product_chunk(chunk, "the chunk", SETTINGS)
    return chunk
end

local function second_run(id, chunk)
    local session, dir = Qor.load_session(SESSION)
    local marks = Qor.dirty_marks()
    local track = Qor.find_track(session, TRACK)
    local insert = Qor.first_insert(track, "the reloaded track has its plug-in")
    if not insert then
        return
    end
    local plugin = insert:plugin(0)
    Qor.check(plugin:name() == PLUGIN, "the reloaded plug-in is \"" .. plugin:name() .. "\"")
    Qor.check_parameters(insert, plugin, SETTINGS, "after reloading")
    Qor.run_for(0.5)
    Qor.check(Qor.insert_stats(insert) ~= nil, "the reloaded plug-in processes audio")
    Qor.check(session:save_state("reloaded", false, false, false, false, false) == 0,
        "the reloaded session saved as a second snapshot")
    local again = saved_chunk(ARDOUR.LuaAPI.build_filename(dir, "reloaded.ardour"), id)
    Qor.Kestrin.check_product_chunk(again, "the chunk", SETTINGS)
    Qor.check(chunk ~= nil and again == chunk, "the chunk came back unchanged")
    Qor.check_not_dirty(marks, "after reloading", insert, Qor.parameter_index(plugin, "IN"))
end

Qor.start_dummy("Pink Noise")
local ids = {}
local ok, chunk = Qor.step("first session", first_run, ids)
Qor.close_session()
if ok then
    Qor.step("reloaded session", second_run, ids.id, chunk)
    Qor.close_session()
end
Qor.finish()
