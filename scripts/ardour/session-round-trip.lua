-- Ardour loads the VST3 plug-in on a stereo track at 48 kHz, runs pink noise
-- through it, takes new parameter values, saves, closes, reloads and finds the
-- values and the plug-in's own state as they were, and the reloaded session
-- not modified.
--
-- The controller's state (the product chunk) holds a preset name that no
-- parameter carries: the script writes a new one into the saved session
-- before reloading it and expects to find it again.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local PLUGIN = Qor.Kestrin.name
local SESSION = "roundtrip"
local TRACK = "Kestrin"

-- New values for the user parameters, each different from the factory
-- default and on a step of its parameter. The plug-in's parameters map plain
-- values one to one onto normalized ones, so Ardour's control values are the
-- ones the processor receives. `slot` is the parameter's place in the
-- processor state.
local SETTINGS = {
    { label = "IN", value = 0.0, slot = 0 },
    { label = "Channel", value = 0.75, slot = 1 },
    { label = "Peak", value = 1.0, slot = 2 },
    { label = "RMS", value = 0.0, slot = 3 },
    { label = "0dB Ref", value = 0.25, slot = 4 },
    { label = "Range", value = 1.0, slot = 5 },
    { label = "PeakHold", value = 0.5, slot = 9 },
}
local PROCESSOR_STATE_SIZE = Qor.Kestrin.processor_state_size
local BYPASS_SLOT = 10
-- The controller's state is the product chunk.
local PRODUCT_CHUNK_SIZE = Qor.Kestrin.product_chunk.size
local PRODUCT_CODE_BYTES = Qor.Kestrin.product_chunk.code_bytes
-- The name of the active setup: the first record of the preset block.
local PRESET_NAME_OFFSET = 8 + 41 + 12
local PRESET_NAME_SIZE = 24
local PRESET_NAME = "Ardour round trip"

local function plugin_state(session_file, unique_id)
    local chunks, blob, encoded = Qor.saved_plugin_state(session_file, unique_id)
    Qor.check(chunks ~= nil, "the session file holds the plug-in's state" ..
        (chunks and "" or (": " .. tostring(blob))))
    return chunks, blob, encoded
end

local function preset_name(cont)
    return cont:sub(PRESET_NAME_OFFSET + 1, PRESET_NAME_OFFSET + PRESET_NAME_SIZE):match("^[^%z]*")
end

-- Puts new processor and controller states in place of the plug-in's saved
-- state in a session file.
local function replace_saved_state(session_file, blob, encoded, comp, cont)
    local stream = Qor.vst3_preset_stream(blob, { { "Comp", comp }, { "Cont", cont } })
    local text = Qor.read_file(session_file)
    local at = text and text:find(encoded, 1, true)
    local file = at and io.open(session_file, "wb")
    if not file then
        return false
    end
    file:write(text:sub(1, at - 1), Qor.base64_encode(stream), text:sub(at + #encoded))
    file:close()
    return true
end

-- Gives the controller's saved state a new preset name; returns that state.
local function rename_saved_preset(session_file, chunks, blob, encoded)
    local cont = chunks["Cont"]
    local name = PRESET_NAME .. string.rep("\0", PRESET_NAME_SIZE - #PRESET_NAME)
    local renamed = cont:sub(1, PRESET_NAME_OFFSET) .. name .. cont:sub(PRESET_NAME_OFFSET + PRESET_NAME_SIZE + 1)
    if not Qor.check(replace_saved_state(session_file, blob, encoded, chunks["Comp"], renamed),
            "the saved session takes a new preset name") then
        return nil
    end
    return renamed
end

local function check_processor_state(chunks)
    local comp = chunks and chunks["Comp"]
    if not Qor.check(comp ~= nil and #comp == PROCESSOR_STATE_SIZE,
            "the processor's state has " .. PROCESSOR_STATE_SIZE .. " bytes") then
        return
    end
    for _, s in ipairs(SETTINGS) do
        local stored = string.unpack("<d", comp, 8 * s.slot + 1)
        Qor.check(Qor.near(stored, s.value),
            string.format("the processor received %s = %g (state holds %g)", s.label, s.value, stored))
    end
    local bypass = string.unpack("<d", comp, 8 * BYPASS_SLOT + 1)
    Qor.check(bypass == 1.0, string.format("the processor is bypassed (state holds %g)", bypass))
    Qor.Kestrin.check_product_chunk(chunks["Cont"], "the controller's state", SETTINGS)
end

-- The processor's output parameters reach Ardour: the sample rate it runs at,
-- its activity flag and a level in every band of the pink noise.
local function check_outputs(insert, plugin)
    local function output(id)
        local index = Qor.Kestrin.output_index(plugin, id)
        return index and ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, false)
    end
    if not Qor.check(Qor.Kestrin.output_index(plugin, Qor.Kestrin.sample_rate_id) ~= nil,
            "Ardour lists the output parameters in the controller's order") then
        return
    end
    local rate = output(Qor.Kestrin.sample_rate_id)
    Qor.check(Qor.near(rate, Qor.rate * 1e-6), string.format("Ardour receives the sample rate (%g)", rate))
    Qor.check(output(Qor.Kestrin.activity_id) == 1.0, "Ardour receives the activity flag")
    local quiet = {}
    for slot = 0, Qor.Kestrin.band_count - 1 do
        local _, rms = Qor.Kestrin.decode_band(output(Qor.Kestrin.first_band_id + slot))
        if Qor.db(rms) < -60 then
            quiet[#quiet + 1] = string.format("%d (%.1f dB)", slot, Qor.db(rms))
        end
    end
    Qor.check(#quiet == 0, "Ardour receives a level in every band" ..
        (#quiet > 0 and (", except " .. table.concat(quiet, ", ")) or ""))
end

local function first_run(unique_id_out)
    local session, dir = Qor.create_session(SESSION)
    Qor.check(session:nominal_sample_rate() == Qor.rate, "the session runs at 48000 Hz")
    local track = Qor.add_stereo_track(session, TRACK)
    local insert, plugin = Qor.Kestrin.add_to(session, track, ARDOUR.PluginType.VST3)
    unique_id_out.id = plugin:unique_id()
    Qor.check_signal_passes(track, insert)
    check_outputs(insert, plugin)

    Qor.set_parameters(insert, plugin, SETTINGS)
    -- Ardour bypasses a VST3 plug-in through its bypass parameter, so the
    -- plug-in keeps running and holds the bypass in its own state.
    insert:enable(false)
    -- The processor takes new values at the start of its next blocks.
    Qor.run_for(0.5)
    Qor.check_parameters(insert, plugin, SETTINGS, "before saving")
    Qor.check(not insert:enabled() and insert:active(), "the plug-in runs bypassed")

    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
    local file = ARDOUR.LuaAPI.build_filename(dir, SESSION .. ".ardour")
    local saved, blob, encoded = plugin_state(file, unique_id_out.id)
    check_processor_state(saved)
    if saved and saved["Cont"] and #saved["Cont"] == PRODUCT_CHUNK_SIZE then
        unique_id_out.renamed = rename_saved_preset(file, saved, blob, encoded)
    end
    return saved
end

local function second_run(unique_id, saved, renamed)
    local session, dir = Qor.load_session(SESSION)
    local marks = Qor.dirty_marks()
    Qor.check(session:nominal_sample_rate() == Qor.rate, "the reloaded session runs at 48000 Hz")
    local track = Qor.find_track(session, TRACK)
    local insert = Qor.first_insert(track, "the reloaded track has its plug-in")
    if not insert then
        return
    end
    local plugin = insert:plugin(0)
    Qor.check(plugin:name() == PLUGIN, "the reloaded plug-in is \"" .. plugin:name() .. "\"")
    Qor.check_parameters(insert, plugin, SETTINGS, "after reloading")
    Qor.check(not insert:enabled() and insert:active(), "the reloaded plug-in runs bypassed")

    Qor.run_for(0.5)
    Qor.check(session:save_state("reloaded", false, false, false, false, false) == 0,
        "the reloaded session saved as a second snapshot")
    local again = plugin_state(ARDOUR.LuaAPI.build_filename(dir, "reloaded.ardour"), unique_id)
    check_processor_state(again)
    if saved and again then
        Qor.check(saved["Comp"] ~= nil and saved["Comp"] == again["Comp"],
            "the processor's state came back unchanged")
        local cont = again["Cont"]
        Qor.check(cont ~= nil and preset_name(cont) == PRESET_NAME, string.format(
            "the controller's state kept the preset name \"%s\" (%s)", PRESET_NAME, cont and preset_name(cont)))
        Qor.check(renamed ~= nil and cont == renamed, "the controller's state came back unchanged")
    end
    Qor.check_not_dirty(marks, "after reloading", insert, Qor.parameter_index(plugin, "IN"))
    -- For the third run: both states cut short in the second snapshot.
    local file = ARDOUR.LuaAPI.build_filename(dir, "reloaded.ardour")
    local chunks, blob, encoded = plugin_state(file, unique_id)
    return chunks ~= nil and Qor.check(replace_saved_state(file, blob, encoded,
        chunks["Comp"]:sub(1, 40), chunks["Cont"]:sub(1, 100)), "the second snapshot takes damaged states")
end

-- A session whose plug-in state is damaged still loads: the plug-in takes
-- what it can use of it, runs and saves whole states again. (Which values it
-- ends up with is Ardour's choice: Ardour reads every value back from the
-- controller after loading a state, so values that the cut processor state
-- no longer carries return to their defaults.)
local function third_run(unique_id)
    local session, dir = Qor.load_session(SESSION, "reloaded")
    local track = Qor.find_track(session, TRACK)
    local insert = Qor.first_insert(track, "with a damaged state the track still has its plug-in")
    if not insert then
        return
    end
    Qor.run_for(0.5)
    Qor.check(Qor.insert_stats(insert) ~= nil, "the plug-in with a damaged state processes audio")
    Qor.check(session:save_state("recovered", false, false, false, false, false) == 0,
        "the session with a damaged state saved as a third snapshot")
    local chunks = plugin_state(ARDOUR.LuaAPI.build_filename(dir, "recovered.ardour"), unique_id)
    Qor.check(chunks and chunks["Comp"] and #chunks["Comp"] == PROCESSOR_STATE_SIZE,
        "the processor saves a whole state again")
    Qor.check(chunks and chunks["Cont"] and #chunks["Cont"] == PRODUCT_CHUNK_SIZE
        and chunks["Cont"]:sub(5, 8) == PRODUCT_CODE_BYTES, "the controller saves a whole product chunk again")
end

Qor.start_dummy("Pink Noise")
local unique_id = {}
local ok, saved = Qor.step("first session", first_run, unique_id)
Qor.close_session()
if ok then
    local reloaded, damaged = Qor.step("reloaded session", second_run, unique_id.id, saved, unique_id.renamed)
    Qor.close_session()
    if reloaded and damaged then
        Qor.step("session with a damaged state", third_run, unique_id.id)
        Qor.close_session()
    end
end
Qor.finish()
